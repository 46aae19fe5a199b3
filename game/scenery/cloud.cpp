#include "game/scenery/cloud.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace {
const bool registered = engine::registerComponent<Cloud>("Cloud", [](auto&) {});
// The pause is shorter than a frame at 60 frames a second, so the cloud moves once a frame.
constexpr float driftPause = 0.015f;
constexpr float driftStep = 0.005f;
}  // namespace

void Cloud::start() {
    startLastingRoutine([this] { return drift(); });
}

engine::Routine Cloud::drift() {
    co_await wait(driftPause);
    // The step in world units as the parent sees it, worked out once: the layers a cloud hangs in
    // move but never turn or grow, and a cloud's world position read and written back each frame
    // was the most of what a level's logic costs.
    engine::Vec3 step{driftStep, 0, 0};
    if (const engine::GameObject* parent = gameObject().parent()) {
        const engine::Mat4 toLocal = parent->worldMatrix().inverseAffine();
        const engine::Vec3 a = toLocal.transformPoint({0, 0, 0}), b = toLocal.transformPoint(step);
        step = {b.x - a.x, b.y - a.y, b.z - a.z};
    }
    for (;;) {
        const engine::Vec3 p = gameObject().localPosition();
        gameObject().setLocalPosition({p.x + step.x, p.y + step.y, p.z + step.z});
        co_await wait(driftPause);
    }
}
