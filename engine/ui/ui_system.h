#pragma once
// Pointer and keyboard events for the UI layer, at the input step of the frame (after the app
// has put the frame's events into engine::input()). The object under the pointer is the topmost
// one in draw order that takes hits (an enabled UiImage or UiText with raycastTarget, a Button,
// InputField, Toggle, PointerEvents or PointerHandler behaviour); presses, releases and clicks
// go to it as follows:
//  - a press sends pointer-down to its PointerEvents and PointerHandler behaviours, or to those
//    of its nearest ancestor that has any, and remembers that object;
//  - a release sends pointer-up to the remembered object, wherever the pointer is now;
//  - press and release over the same control is a click: a Button runs onClick (when it is
//    interactable; otherwise the click is swallowed), a Toggle flips, an InputField takes the
//    focus. A click on a control's child counts for the control. Inside a ScrollView, a press
//    whose pointer went further than dragSlop from where it began was a drag of the list, not a
//    click (the list follows the finger, so it ends on the control it began on); a smaller
//    wobble still clicks. Elsewhere nothing is dragged: a finger sliding about on a button and
//    let go on it has pressed it.
//  - a press anywhere but on the focused input field, or the enter key, ends its editing; Enter
//    submits it too. While a field is being edited, the arrows left and right, Home and End move
//    its caret, and Backspace and Delete take the character before or after it.
// With a KeyFocus in the scene, the keys that no field took move its ring and press the control
// under it (see key_focus.h).
// The field being edited is told to the platform (engine::textEntry) at the end of the input
// step, and which field a tap would start editing can be asked at any time (textFieldAt), so a
// browser on a phone can bring up its keyboard for it.
// Fingers beside the first (Input::otherFingers) each press, release and click on their own in
// the same way, so a child can hold "walk" with one and tap "jump" with another; they neither
// take nor end an input field's editing, and drag no list.
#include <map>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

class InputField;
class KeyFocus;
struct KeyId;

class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // UI pixels: a child's finger wobbles by less while tapping.
    static constexpr float dragSlop = 10;

    void frameInput() override;

    // The topmost active object at `uiPixels` that takes hits; null over empty screen.
    GameObject* hitTest(Vec2 uiPixels) const;
    // The field that typed text goes to; null when none has the focus.
    InputField* focusedField() const;
    // Buttons, toggles and input fields.
    static bool isControl(const GameObject& o);
    // The control a press and release at `uiPixels` would click; null when none.
    GameObject* controlAt(Vec2 uiPixels) const;
    // Starts editing `field` (ending the edit of another); null ends any edit.
    void editField(InputField* field) { setFocus(field); }
    // What a click on `control` does: a button's actions, a toggle turned over, a field edited.
    void activate(GameObject& control) { click(control, true); }

private:
    // One press under way: the pointer's, or another finger's.
    struct Pointer {
        // Remembered objects may be destroyed and freed before they are looked at again.
        ObjectRef target;          // got the pointer-down; gets the pointer-up
        ObjectRef pressedControl;  // the control a click must be released over
        bool down = false;
        Vec2 pressedAt;
        bool movedFar = false;  // since the press, the pointer has been beyond the slop
    };
    void primaryInput();
    void otherFingers();
    void press(Pointer& ptr, Vec2 p, bool primary);
    void notePointer(Pointer& ptr, Vec2 p);
    void release(Pointer& ptr, Vec2 p);
    void click(GameObject& control, bool primary);
    void type();
    // A key the field being edited takes; false for the keys it leaves to the focus ring.
    bool editKey(InputField& f, const KeyId& k);
    KeyFocus* keyFocus() const;
    void setFocus(InputField* field);
    void publishEntry();

    Scene& scene_;
    Pointer primary_;
    std::map<int, Pointer> fingers_;  // by finger id
    ObjectRef focused_;
    int finder_ = 0;
};

}  // namespace engine
