/*
 * Edits and draws one line of UTF-8 text. The caret is counted in characters and turned into a
 * byte offset only where the string is cut, so edits never split a character. Edits that change
 * the text finish by running the onValueChanged actions, after text and caret are both up to date.
 * Drawing works in unscaled text pixels, from which it derives the scroll and the caret position,
 * and applies the box's scale last.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/utf8.h"

namespace engine {

namespace {
constexpr const char* bullet = "\xE2\x80\xA2";  // U+2022
constexpr float padding = 10;                   // pixels between the frame and the text
constexpr double blinkPeriod = 1.0;             // caret on for the first half of each second
}  // namespace

void InputField::setText(const std::string& text) {
    std::string next = text;
    if (characterLimit > 0) next = std::string(utf8Prefix(next, static_cast<std::size_t>(characterLimit)));
    if (next == text_) return;
    text_ = std::move(next);
    caretEnd();
    changed();
}

std::string InputField::displayText() const {
    if (!password) return text_;
    std::string out;
    for (std::size_t i = utf8Length(text_); i > 0; --i) out += bullet;
    return out;
}

void InputField::focus() {
    // A field already being edited keeps its caret where it is.
    if (focused_) return;
    focused_ = true;
    focusedAt_ = gameTime();
    // Coming back to a field, a child goes on where the name ends.
    caretEnd();
}

void InputField::endEdit() {
    // Ending an edit twice runs onEndEdit only once.
    if (!focused_) return;
    focused_ = false;
    invokeAll(onEndEdit, text_);
}

void InputField::submit() {
    endEdit();
    invokeAll(onSubmit, text_);
}

void InputField::typeText(const std::string& utf8) {
    std::string typed = utf8Printable(utf8);
    if (characterLimit > 0) {
        std::size_t have = utf8Length(text_);
        auto limit = static_cast<std::size_t>(characterLimit);
        // With a limit of 10 and 8 characters present, typing 5 keeps the first 2. Testing have >=
        // limit first keeps the unsigned subtraction from wrapping when the text is already longer
        // than the limit.
        typed = have >= limit ? std::string() : std::string(utf8Prefix(typed, limit - have));
    }
    if (typed.empty()) return;
    // The insertion comes first because setCaret clamps to the length of the text as it then
    // stands.
    text_.insert(caretByte(), typed);
    setCaret(caret_ + static_cast<int>(utf8Length(typed)));
    changed();
}

void InputField::deleteBeforeCaret() {
    // Without this return, Backspace at the start would delete the first character, as moveCaret
    // stops at 0.
    if (caretByte() == 0) return;
    moveCaret(-1);
    deleteAfterCaret();
}

void InputField::deleteAfterCaret() {
    const std::size_t from = caretByte();
    if (from >= text_.size()) return;
    // The end of the character after the caret: in "aé" with the caret at 1, from is 1 and to is
    // 3, so both bytes of "é" go.
    const std::size_t to = utf8Prefix(text_, static_cast<std::size_t>(caret_) + 1).size();
    text_.erase(from, to - from);
    changed();
}

void InputField::moveCaret(int by) { setCaret(caret_ + by); }

void InputField::caretEnd() { setCaret(static_cast<int>(utf8Length(text_))); }

void InputField::setCaret(int at) {
    // The one place caret_ is assigned, so it stays between 0 and the character count.
    caret_ = std::clamp(at, 0, static_cast<int>(utf8Length(text_)));
    // A moved caret shows at once, wherever the blink was.
    focusedAt_ = gameTime();
}

std::size_t InputField::caretByte() const {
    return utf8Prefix(text_, static_cast<std::size_t>(std::max(caret_, 0))).size();
}

void InputField::changed() { invokeAll(onValueChanged, text_); }

ImagePtr InputField::visiblePart(const ImagePtr& full, int skip, int maxWidth) {
    if (full->width <= maxWidth) return full;
    // Holding cropSource_ keeps the old picture alive, so an equal pointer really means the same
    // picture.
    if (cropSource_ == full && cropSkip_ == skip && cropWidth_ == maxWidth) return cropped_;
    auto out = std::make_shared<Image>();
    out->width = std::max(maxWidth, 0);
    out->height = full->height;
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    // Rows are copied whole, so skip + maxWidth must not exceed the picture's width; drawUi's
    // clamping of scroll_ sees to that.
    for (int y = 0; y < out->height && out->width > 0; ++y)
        std::memcpy(&out->rgba[static_cast<std::size_t>(y) * out->width * 4], full->pixel(skip, y),
                    static_cast<std::size_t>(out->width) * 4);
    cropSource_ = full;
    cropSkip_ = skip;
    cropWidth_ = maxWidth;
    cropped_ = out;
    return cropped_;
}

void InputField::drawUi(Renderer& r) {
    UiBox box = uiBox(gameObject());
    if (!box.visible()) return;
    Rect area = box.rect();
    const float left = area.x + padding * box.scale.x;
    const int room = static_cast<int>(gameObject().size().x - 2 * padding);

    ImagePtr img;
    if (text_.empty()) {
        Color dim = textColor;
        dim.a *= 0.5f;
        img = placeholderImage_.get(placeholder, fontSize, dim, 0, TextAlign::left);
    } else {
        img = textImage_.get(displayText(), fontSize, textColor, 0, TextAlign::left);
    }
    int caretX = 0;  // pixels of the text before the caret
    if (!text_.empty() && caret_ > 0) {
        const std::string shown = displayText();
        // Bytes into the shown string, not text_: with a password each character is a 3-byte
        // bullet, so caret 4 cuts at byte 12.
        const std::size_t bytes = password ? static_cast<std::size_t>(caret_) * std::strlen(bullet) : caretByte();
        ImagePtr before = beforeCaretImage_.get(shown.substr(0, bytes), fontSize, textColor, 0, TextAlign::left);
        if (before) caretX = before->width;
    }
    if (img && !img->empty() && room > 0) {
        if (text_.empty()) {
            scroll_ = 0;
        } else {
            // Scrolled only as far as keeps the caret inside, and never past the text's end.
            scroll_ = std::clamp(scroll_, caretX - room, caretX);
            // With room 100, a caret at 250 moves scroll_ from 0 to 150; going back to 120 then
            // lowers it to 120.
            scroll_ = std::clamp(scroll_, 0, std::max(img->width - room, 0));
        }
        ImagePtr shown = text_.empty() ? img : visiblePart(img, scroll_, room);
        Vec2 size{shown->width * box.scale.x, shown->height * box.scale.y};
        if (!shown->empty()) r.drawImage(shown, {left + size.x / 2, box.center.y}, size, 0, false, false, {1, 1, 1, 1});
    }
    const float caretAt = left + static_cast<float>(caretX - (text_.empty() ? 0 : scroll_)) * box.scale.x;

    // 1.3 seconds after the last caret move the remainder is 0.3, so the caret shows; at 1.7 it is
    // hidden.
    bool caretOn = std::fmod(gameTime() - focusedAt_, blinkPeriod) < blinkPeriod / 2;
    if (focused_ && caretOn) {
        float h = fontSize * 1.2f * box.scale.y;
        r.fillRect({caretAt, box.center.y - h / 2, 2 * box.scale.x, h}, textColor);
    }
}

}  // namespace engine
