#pragma once
// Turns the player to face left or right by the sign of its horizontal scale.
#include "engine/core/instance.h"
#include "engine/core/ref.h"

class PlayerFlip : public engine::Instance<PlayerFlip> {
public:
    enum class flipDirection { left = 0, right = 1 };

    void flipPlayer(flipDirection direction, const engine::ObjectRef& player);
};
