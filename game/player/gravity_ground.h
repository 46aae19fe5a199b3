#pragma once
// Remembers where each movable ground piece rests at level start and puts them all back when the
// player loses a heart.
#include <vector>

#include "engine/core/instance.h"
#include "game/player/gravitiy_ground_element.h"

class GravityGround : public engine::Instance<GravityGround> {
public:
    std::vector<GravitiyGroundElement> gravityGroundList;

    // First frame: captures the poses.
    void start() override { setPropertyGround(); }
    void fixGroundTransform();

private:
    void setPropertyGround();
};
