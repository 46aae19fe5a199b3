/*
 * Computes a back-and-forth position from elapsed time. start() fixes the home position in the
 * parent's space, and update() adds an offset to it along one axis. Time builds up only in updates
 * that move the object.
 */
#include "game/level/enemy_patrol.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace {
const bool registered = engine::registerComponent<EnemyPatrol>("EnemyPatrol", [](auto& t) {
    t.field("distance", &EnemyPatrol::distance, engine::Range::between(0, 10000));
    t.field("speed", &EnemyPatrol::speed, engine::Range::between(0, 1000));
    t.field("vertical", &EnemyPatrol::vertical);
    t.field("faceWay", &EnemyPatrol::faceWay);
});
}  // namespace

void EnemyPatrol::start() {
    home = gameObject().localPosition();
    started = true;
}

// Home is not set before start(), hence the current position until then. Afterwards the result
// follows a parent that moves.
engine::Vec3 EnemyPatrol::beatStart() const {
    if (!started) return gameObject().position();
    const engine::GameObject* parent = gameObject().parent();
    return parent ? parent->worldMatrix().transformPoint(home) : home;
}

void EnemyPatrol::update() {
    // One that stands still, or has nowhere to go, keeps its place and its face.
    if (distance <= 0 || speed <= 0) return;
    elapsed += engine::frameTime();
    // One round is twice the distance. With distance 3 and speed 1, after 4 seconds travelled is
    // 4, past the turn, so the offset is 6 - 4 = 2.
    const double travelled = std::fmod(elapsed * speed, 2.0 * distance);
    const bool outward = travelled < distance;
    const auto offset = static_cast<float>(outward ? travelled : 2.0 * distance - travelled);
    engine::Vec3 p = home;
    (vertical ? p.y : p.x) += offset;
    gameObject().setLocalPosition(p);
    if (faceWay && !vertical)
        if (auto* picture = gameObject().getComponent<engine::SpriteRenderer>()) picture->flipX = outward;
}
