/*
 * Holds one optional text entry and one replaceable finder that maps a UI position to an entry.
 * Setting a finder returns the id needed to clear it.
 */
#include "engine/core/text_entry.h"

#include "engine/core/statics.h"

namespace engine {

namespace {

struct State {
    std::optional<TextEntry> entry;
    TextFieldFinder finder;
    int finderId = 0;
    int lastId = 0;
};

State& state() {
    static State s;
    return s;
}

const StaticReset reset{[] {
    state().entry.reset();
    state().finder = nullptr;
    // lastId keeps counting, so an id from before the reset cannot clear a later finder.
    state().finderId = 0;
}};

}  // namespace

const std::optional<TextEntry>& textEntry() { return state().entry; }

void setTextEntry(std::optional<TextEntry> entry) { state().entry = std::move(entry); }

int setTextFieldFinder(TextFieldFinder finder) {
    State& s = state();
    s.finder = std::move(finder);
    s.finderId = ++s.lastId;
    return s.finderId;
}

void clearTextFieldFinder(int id) {
    State& s = state();
    // Once finder 2 has replaced finder 1, clearing 1 changes nothing.
    if (s.finderId != id) return;
    s.finder = nullptr;
    s.finderId = 0;
}

std::optional<TextEntry> textFieldAt(Vec2 uiPixels) {
    const State& s = state();
    return s.finder ? s.finder(uiPixels) : std::nullopt;
}

}  // namespace engine
