#pragma once
// An on/off switch: a click flips it, its checkmark object is shown while it is on, and
// onValueChanged gets the new state.
#include <vector>

#include "engine/core/action.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;
void registerUiTypes();

class Toggle : public Component {
public:
    ObjectRef checkmark;
    std::vector<Action> onValueChanged;

    bool isOn() const { return isOn_; }
    // Tells onValueChanged when the state changes.
    void setIsOn(bool on);
    // For code that sets the state up and must not look like a user's choice.
    void setIsOnWithoutNotify(bool on);

    // The checkmark follows the state the scene file gave.
    void onAttached() override { showCheckmark(); }

private:
    friend void registerUiTypes();
    void showCheckmark();

    bool isOn_ = false;
};

}  // namespace engine
