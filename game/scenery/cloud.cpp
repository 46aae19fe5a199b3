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
    for (;;) {
        engine::Vec3 p = gameObject().position();
        gameObject().setPosition({p.x + driftStep, p.y, p.z});
        co_await wait(driftPause);
    }
}
