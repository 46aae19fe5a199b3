#pragma once
#include "engine/core/instance.h"
#include "engine/core/ref.h"

// The hearts and the end panels.
class GameOver : public engine::Instance<GameOver> {
public:
    // The player's object, handed over by the movement on its first frame.
    void setPlayer(engine::ObjectRef p) { player = p; }

private:
    engine::ObjectRef player;
};
