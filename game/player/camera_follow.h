#pragma once
// Keeps the camera on the player: fully across, an eighth of the way up and down.
#include "engine/core/instance.h"
#include "engine/core/ref.h"

class CameraFollow : public engine::Instance<CameraFollow> {
public:
    engine::ObjectRef camera;

    void setPlayer(engine::ObjectRef p) { player = p; }
    // Every frame.
    void update() override;

private:
    engine::ObjectRef player;
};
