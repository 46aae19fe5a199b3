#pragma once
// A waterfall that flips through its pictures in list order, ten a second, starting with the
// first, on its own object's sprite.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/sprite.h"

class Waterfall : public engine::Behaviour {
public:
    std::vector<engine::Sprite> waterList;

    // First frame: starts the cycle; switched on again later, it starts over from the first
    // picture.
    void start() override;

private:
    engine::Routine _animantionWater();
};
