#pragma once
// One movable ground piece: its holder, and the pose of the holder's first child (the part that
// moves) at level start.
#include "engine/core/math.h"
#include "engine/core/ref.h"

struct GravitiyGroundElement {
    engine::ObjectRef gravitiyGround;
    engine::Vec3 position;
    engine::Quat rotation;

    engine::GameObject* getGravitiyGround() const { return gravitiyGround.get(); }
    engine::Vec3 getPosition() const { return position; }
    engine::Quat getRotation() const { return rotation; }
};
