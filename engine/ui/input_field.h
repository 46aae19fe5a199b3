#pragma once
// A single-line text entry: focused by a click, fed with the text typed while focused
// (UTF-8), backspace removing one whole character. Its background is a UiImage on the same
// object; the field draws its text, the dim placeholder while empty, and a blinking caret.
#include <string>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ui_drawable.h"
#include "engine/ui/text_image.h"

namespace engine {

void registerUiTypes();

class InputField : public Component, public UiDrawable {
public:
    std::string placeholder;
    // Shows every character as a bullet; text() still returns what was typed.
    bool password = false;
    // At most this many characters (not bytes); 0 for no limit.
    int characterLimit = 0;
    int fontSize = 24;
    Color textColor{0, 0, 0, 1};
    // Both get the field's text.
    std::vector<Action> onValueChanged;
    std::vector<Action> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; tells onValueChanged when the text changes.
    void setText(const std::string& text);
    // What the field shows of its text: the text itself, or one bullet per character.
    std::string displayText() const;

    bool isFocused() const { return focused_; }
    // Called by the UI system: a click on the field, typing, a click elsewhere.
    void focus();
    void endEdit();
    void typeText(const std::string& utf8);
    void deleteLastCharacter();

    void drawUi(Renderer& r) override;
    // A field that disappears stops taking keys; its editing was not ended by the user.
    void onDeactivated() override { focused_ = false; }

private:
    friend void registerUiTypes();
    void changed();
    ImagePtr visiblePart(const ImagePtr& full, int maxWidth);

    std::string text_;
    bool focused_ = false;
    double focusedAt_ = 0;
    TextImage textImage_;
    TextImage placeholderImage_;
    ImagePtr cropSource_;
    int cropWidth_ = 0;
    ImagePtr cropped_;
};

}  // namespace engine
