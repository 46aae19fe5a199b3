#pragma once
// Implemented by behaviours that want the pointer's press and release on their UI object (with
// the pointer's position in UI pixels), without any binding in the scene file.
#include "engine/core/math.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(Vec2 uiPixels) = 0;
    virtual void onPointerUp(Vec2 uiPixels) = 0;
};

}  // namespace engine
