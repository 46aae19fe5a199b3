/*
 * Both setters store the state and sync the checkmark; the notifying one then runs the actions,
 * which therefore see the new state.
 */
#include "engine/ui/toggle.h"

#include "engine/core/object.h"

namespace engine {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    setIsOnWithoutNotify(on);
    invokeAll(onValueChanged, on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showCheckmark();
}

void Toggle::showCheckmark() {
    if (checkmark && checkmark->activeSelf() != isOn_) checkmark->setActive(isOn_);
}

}  // namespace engine
