#pragma once
// Press and release on a UI object, for controls that act while held (the on-screen walk
// buttons) and for pieces dragged with the finger. The release goes to the pressed object even
// when the pointer has moved off it.
#include <vector>

#include "engine/core/action.h"
#include "engine/core/component.h"

namespace engine {

class PointerEvents : public Component {
public:
    std::vector<Action> pointerDown;
    std::vector<Action> pointerUp;
    // Switched off, the object takes no presses for it: an on-screen control can be made inert
    // while its object stays active.
    bool enabled = true;
};

}  // namespace engine
