#pragma once
// A clickable UI element. Its UiImage (on the same object) shows the state: tinted normally or
// pressed, greyed at half alpha while not interactable, with its labels dimmed.
#include <vector>

#include "engine/core/action.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Button : public Component {
public:
    // The clickable flag: a non-interactable button still takes the click (nothing behind it
    // gets one) but does nothing, and looks disabled.
    bool interactable = true;
    // A disabled button component is neither drawn as a button nor hit, like a missing one.
    bool enabled = true;
    std::vector<Action> onClick;
    // A panel's close button: Escape (a pad's B) presses it while it is on show (see KeyFocus).
    bool cancel = false;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};

    void setInteractable(bool on) { interactable = on; }
    // True between a press on the button and the release of that press.
    bool isPressed() const { return pressed_ && interactable; }
    // The tint its image is drawn with, on top of the image's own colour.
    Color tint() const { return isPressed() ? pressedColor : normalColor; }

    void onDeactivated() override { pressed_ = false; }

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace engine
