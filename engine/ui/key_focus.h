#pragma once
// The keys' way round a screen of controls, for a child without a mouse or a finger (and a game
// pad, whose d-pad is the arrows, A the space bar and B escape). One KeyFocus in a scene switches
// it on; the UI system then, at the input step:
//  - keeps a ring round one control that a click could reach now: a button that can be pressed,
//    a toggle or an input field, active and not covered by a panel on top of it;
//  - moves it with Tab to the next control in reading order (rows top to bottom, each row left
//    to right, round to the first after the last), and with the arrows to the nearest control
//    that way;
//  - presses the control under it with Enter or Space, as a click would; a field under the ring
//    is being edited, and keeps Space, Enter and the left and right arrows for its text;
//  - presses the cancel button on show (Button::cancel: a panel's close button) with Escape;
//  - when the control under the ring is hidden or covered (a panel opened over it), remembers it
//    and, once that panel closes and the control can be reached again, goes back to it; else
//    takes the first control of `firstFocus` on show, or the first in reading order that is not
//    a cancel button.
// The ring shows while the keys or a pad were used last; a pointer press hides it, and moves it
// to what was pressed, so the keys go on from there. While hidden, the first key only brings it
// back where it was. On a phone or a tablet (or in touch mode) it starts hidden.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class UiSystem;
struct KeyId;

class KeyFocus : public Component {
public:
    // A root UI object (last in the scene, so it is drawn on top), sized round the control with
    // `margin` pixels to spare each side; each of its children is sized the same.
    ObjectRef ring;
    float margin = 12;
    std::vector<ObjectRef> firstFocus;
    // Switched off, the keys do nothing to the screen and the ring stays as it is.
    bool enabled = true;

    // The control the ring is round; null when the ring is hidden or there is nothing to reach.
    GameObject* shown() const;
    GameObject* focused() const { return focus_.get(); }

    // Called by the UI system.
    // The controls the keys can reach now, in reading order.
    std::vector<GameObject*> reachable(const UiSystem& ui) const;
    // One key that no input field took; true when it was the focus's.
    bool key(const KeyId& k, UiSystem& ui);
    // A pointer press: the ring hides and the focus moves to the control pressed, if any.
    void pointerPressed(GameObject* control);
    // After the frame's keys: a focus that went away is put right, and the ring placed.
    void follow(UiSystem& ui);

private:
    void moveTo(GameObject* control, UiSystem& ui);
    GameObject* nextPlace(const std::vector<GameObject*>& reach);
    void placeRing();

    ObjectRef focus_;
    // Controls that were under the ring when a panel covered them, the latest last.
    std::vector<ObjectRef> openers_;
    bool ringShown_ = true;
    bool started_ = false;
};

}  // namespace engine
