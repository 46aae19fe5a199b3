#pragma once
// What the player takes by touching it (the level's star): the contact dispatch knows only this,
// the thing taken decides what taking it does.
#include "engine/core/behaviour.h"

class Collectible : public engine::Behaviour {
public:
    // The player took it.
    virtual void animationPlay() = 0;
};
