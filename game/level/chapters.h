#pragma once
#include "engine/core/instance.h"
#include "engine/core/ref.h"

// Which chapter of the level is laid out, and where the player starts it.
class Chapters : public engine::Instance<Chapters> {
public:
    // The player's object, handed over by the movement on its first frame.
    void setPlayer(engine::ObjectRef p) { player = p; }

private:
    engine::ObjectRef player;
};
