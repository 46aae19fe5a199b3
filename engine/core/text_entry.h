#pragma once
// The text field being edited, as the UI sees it, for a platform that must bring up a keyboard of
// its own: a phone's or tablet's on-screen keyboard in the web build, which the browser opens only
// for a text box of the page. The desktop reads the physical keyboard and needs none of this.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct TextEntry {
    Vec2 topLeft, size;  // UI pixels of the 1280x720 screen
    bool password = false;
    std::string text;  // what the field holds now
    friend bool operator==(const TextEntry&, const TextEntry&) = default;
};

// The field with the typing focus, or nothing; the UI sets it at the input step of every frame.
const std::optional<TextEntry>& textEntry();
void setTextEntry(std::optional<TextEntry> entry);

// Which field a press and release at `uiPixels` would start editing, asked from inside the
// platform's own event handler: a browser opens its keyboard only from within the tap that asked
// for it, a frame before the UI would see that tap. Nothing when no UI is there to ask.
using TextFieldFinder = std::function<std::optional<TextEntry>(Vec2 uiPixels)>;
// Returns a number for clearTextFieldFinder, which clears only the finder it names.
int setTextFieldFinder(TextFieldFinder finder);
void clearTextFieldFinder(int id);
std::optional<TextEntry> textFieldAt(Vec2 uiPixels);

}  // namespace engine
