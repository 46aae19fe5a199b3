#pragma once
// A single-line text entry: focused by a click (or the keys' focus ring), fed with the text
// typed while focused (UTF-8) at its caret, which the arrows, Home and End move; Backspace and
// Delete remove one whole character before or after it, Enter submits. Its background is a
// UiImage on the same object; the field draws its text, the dim placeholder while empty, and a
// blinking caret, scrolling a long text so the caret stays in view.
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
    // Enter in the field: its form is sent. Gets the field's text, after onEndEdit.
    std::vector<Action> onSubmit;

    const std::string& text() const { return text_; }
    // Cut to the character limit; tells onValueChanged when the text changes. The caret goes to
    // the end, where a child who comes back to the field goes on typing.
    void setText(const std::string& text);
    // The caret, in characters from the start (0 before the first one).
    int caret() const { return caret_; }
    // What the field shows of its text: the text itself, or one bullet per character.
    std::string displayText() const;

    bool isFocused() const { return focused_; }
    // Called by the UI system: a click on the field, typing, a click elsewhere.
    void focus();
    void endEdit();
    // Ends the edit and tells onSubmit.
    void submit();
    void typeText(const std::string& utf8);
    // Backspace: the character before the caret.
    void deleteBeforeCaret();
    // Delete: the character after the caret.
    void deleteAfterCaret();
    // By characters, stopping at both ends.
    void moveCaret(int by);
    void caretHome() { setCaret(0); }
    void caretEnd();

    void drawUi(Renderer& r) override;
    // A field that disappears stops taking keys; its editing was not ended by the user.
    void onDeactivated() override { focused_ = false; }

private:
    friend void registerUiTypes();
    void changed();
    void setCaret(int at);
    std::size_t caretByte() const;
    // A window of `maxWidth` pixels of the text's picture, from `skip` pixels in.
    ImagePtr visiblePart(const ImagePtr& full, int skip, int maxWidth);

    std::string text_;
    int caret_ = 0;
    // Pixels of the text scrolled out on the left: only as many as the caret needs.
    int scroll_ = 0;
    bool focused_ = false;
    double focusedAt_ = 0;
    TextImage textImage_;
    TextImage placeholderImage_;
    TextImage beforeCaretImage_;
    ImagePtr cropSource_;
    int cropSkip_ = 0;
    int cropWidth_ = 0;
    ImagePtr cropped_;
};

}  // namespace engine
