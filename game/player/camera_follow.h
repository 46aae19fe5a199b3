#pragma once
// Keeps the camera on the player: fully across, an eighth of the way up and down.
#include "engine/core/instance.h"

namespace engine {
class GameObject;
}

class CameraFollow : public engine::Instance<CameraFollow> {
public:
    engine::GameObject* camera = nullptr;

    void setPlayer(engine::GameObject* p) { player = p; }
    // Every frame.
    void update() override;

private:
    engine::GameObject* player = nullptr;
};
