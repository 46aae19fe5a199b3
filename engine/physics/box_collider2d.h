#pragma once
// A rectangular collision area: `size` is in world units (pixels on UI objects) before the
// object's scale, centred on the object's position plus `offset`.
#include "engine/physics/collider2d.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

    Vec2 boxSize() const override { return size; }
};

}  // namespace engine
