/*
 * Registers the UI components with the engine's type registry: the name of each, the fields that
 * can be set from data with their permitted ranges, and the methods that can be called by name.
 * The names are what scene files use, so renaming one breaks the files that hold it, while the C++
 * member behind it can be renamed freely.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/action.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/key_focus.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace engine {

void registerUiTypes() {
    // Later calls return at once, so several places may call this without registering a type
    // twice.
    static bool done = false;
    if (done) return;
    done = true;
    registerComponent<UiImage>("UiImage", [](auto& t) {
        t.field("sprite", &UiImage::sprite);
        t.field("color", &UiImage::color);
        // The lower end, 0, is the filled rectangle rather than an invisible frame.
        t.field("outline", &UiImage::outline, Range::between(0, 500));
        t.field("raycastTarget", &UiImage::raycastTarget);
        t.field("enabled", &UiImage::enabled);
    });
    registerComponent<UiText>("UiText", [](auto& t) {
        // No length limit is set here; UiText::picture() refuses to draw a text over maxTextBytes.
        t.field("text", &UiText::text);
        // Starts at 1, so a size of zero or below is outside the range.
        t.field("fontSize", &UiText::fontSize, Range::between(1, 500));
        t.field("color", &UiText::color);
        // Written as a word, which the readField() overload for TextAlign turns into the value.
        t.field("alignment", &UiText::alignment);
        t.field("wrap", &UiText::wrap);
        t.field("shrinkToFit", &UiText::shrinkToFit);
        t.field("raycastTarget", &UiText::raycastTarget);
        t.field("enabled", &UiText::enabled);
    });
    registerComponent<Button>("Button", [](auto& t) {
        t.field("interactable", &Button::interactable);
        t.field("enabled", &Button::enabled);
        t.field("onClick", &Button::onClick);
        t.field("cancel", &Button::cancel);
        t.field("normalColor", &Button::normalColor);
        t.field("pressedColor", &Button::pressedColor);
        t.method("setInteractable", &Button::setInteractable);
    });
    registerComponent<InputField>("InputField", [](auto& t) {
        t.field("text", &InputField::text_);
        t.field("placeholder", &InputField::placeholder);
        t.field("password", &InputField::password);
        t.field("characterLimit", &InputField::characterLimit, Range::between(0, 10000));  // 0: no limit
        t.field("fontSize", &InputField::fontSize, Range::between(1, 500));
        t.field("textColor", &InputField::textColor);
        t.field("onValueChanged", &InputField::onValueChanged);
        t.field("onEndEdit", &InputField::onEndEdit);
        t.field("onSubmit", &InputField::onSubmit);
        t.method("setText", &InputField::setText);
    });
    registerComponent<Toggle>("Toggle", [](auto& t) {
        // Binds the private member, which the friend declaration in Toggle allows. Loading
        // therefore does not pass through setIsOn() and tells no listener; onAttached() then
        // brings the checkmark into line.
        t.field("isOn", &Toggle::isOn_);
        t.field("checkmark", &Toggle::checkmark);
        t.field("onValueChanged", &Toggle::onValueChanged);
        t.method("setIsOn", &Toggle::setIsOn);
        // Offered beside setIsOn so that an action can set the switch without setting off
        // onValueChanged.
        t.method("setIsOnWithoutNotify", &Toggle::setIsOnWithoutNotify);
    });
    registerComponent<KeyFocus>("KeyFocus", [](auto& t) {
        t.field("ring", &KeyFocus::ring);
        t.field("margin", &KeyFocus::margin, Range::between(0, 200));
        t.field("firstFocus", &KeyFocus::firstFocus);
        t.field("enabled", &KeyFocus::enabled);
    });
    registerComponent<PointerEvents>("PointerEvents", [](auto& t) {
        t.field("pointerDown", &PointerEvents::pointerDown);
        t.field("pointerUp", &PointerEvents::pointerUp);
        t.field("enabled", &PointerEvents::enabled);
    });
    registerComponent<ScrollView>("ScrollView", [](auto& t) {
        t.field("content", &ScrollView::content);
        // 0 leaves the wheel or the keys out; a step above the largest view only jumps to an end.
        t.field("wheelStep", &ScrollView::wheelStep, Range::between(0, 10000));
        t.field("keyStep", &ScrollView::keyStep, Range::between(0, 10000));
        // Takes pixels from the top and clamps them, so a number past the end just goes to the
        // bottom.
        t.method("scrollTo", &ScrollView::scrollTo);
    });
}

}  // namespace engine
