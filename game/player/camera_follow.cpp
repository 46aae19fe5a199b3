/*
 * Each frame the camera takes the player's x and a scaled height: y = 18 gives (18 - 10) * 0.125 =
 * 1.
 */
#include "game/player/camera_follow.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace {
const bool registered =
    engine::registerComponent<CameraFollow>("CameraFollow", [](auto& t) { t.field("camera", &CameraFollow::camera); });
}  // namespace

void CameraFollow::update() {
    if (!player || !camera) return;
    engine::Vec3 p = player->position();
    camera->setPosition({p.x, (p.y - 10) * 0.125f, 0});
}
