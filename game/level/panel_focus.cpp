/*
 * Moves a focus ring over the controls of one panel and presses the focused one. Each update
 * rebuilds the list of usable controls, applies the keys, places the ring and only then presses.
 * focus is an index into that rebuilt list, not into focusList.
 */
#include "game/level/panel_focus.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/level/focus_ring.h"
#include "game/level/touch_controls.h"

namespace {
const bool registered = engine::registerComponent<PanelFocus>("PanelFocus", [](auto& t) {
    t.field("panel", &PanelFocus::panel);
    t.field("focusList", &PanelFocus::focusList);
    t.field("focusRing", &PanelFocus::focusRing);
});
}  // namespace

std::vector<engine::GameObject*> PanelFocus::onShow() const {
    std::vector<engine::GameObject*> shown;
    for (const engine::ObjectRef& control : focusList) {
        engine::GameObject* c = control.get();
        if (!c || !c->activeInHierarchy()) continue;
        // Only controls already accepted can cover a later one, so the order of focusList decides:
        // if A and B share a parent and a position, A hides B while A is on show, and B takes the
        // place once A is off.
        const bool covered = std::any_of(shown.begin(), shown.end(), [c](engine::GameObject* over) {
            return over->parent() == c->parent() && over->position() == c->position();
        });
        if (!covered) shown.push_back(c);
    }
    return shown;
}

void PanelFocus::update() {
    const bool shown = panel && panel->activeInHierarchy();
    if (!shown) {
        // Runs once, on the frame the panel is found closed, and only if this panel had the ring
        // up; later frames leave the shared ring alone.
        if (wasShown && ringShown) FocusRing::place(focusRing, nullptr);
        wasShown = false;
        return;
    }
    if (!wasShown) {
        wasShown = true;
        focus = 0;
        ringShown = !touchControlsShown();
    }
    const std::vector<engine::GameObject*> controls = onShow();
    const int count = static_cast<int>(controls.size());
    // Controls can vanish between frames: focus 2 with two controls left becomes 1, and an empty
    // list gives 0.
    focus = std::clamp(focus, 0, std::max(count - 1, 0));
    const int by = FocusRing::keyStep();
    const bool press = FocusRing::pressKey();
    // The first key in touch mode brings the ring up where it is, without moving it.
    if (by != 0 && ringShown) focus = FocusRing::step(focus, count, by);
    if (by != 0 || press) ringShown = true;
    engine::GameObject* over = count > 0 ? controls[static_cast<std::size_t>(focus)] : nullptr;
    // Placed every frame: the pause panel borrows the same ring and hides it when it closes.
    if (ringShown) FocusRing::place(focusRing, over);
    if (press && over) FocusRing::press(*over);
}
