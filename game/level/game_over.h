#pragma once
#include "engine/core/instance.h"

namespace engine {
class GameObject;
}

// The hearts and the end panels.
class GameOver : public engine::Instance<GameOver> {
public:
    // The player's object, handed over by the movement on its first frame.
    void setPlayer(engine::GameObject* p) { player = p; }

private:
    engine::GameObject* player = nullptr;
};
