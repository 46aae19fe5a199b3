#include "game/scenery/balloon.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/tween.h"

namespace {
std::string required(const engine::ObjectRef& point) { return point ? "" : "expected a point object, found null"; }

const bool registered = engine::registerComponent<Balloon>("Balloon", [](auto& t) {
    t.field("point1", &Balloon::point1, required);
    t.field("point2", &Balloon::point2, required);
    // A leg of no time would flick the balloon between the points every frame.
    t.field("flyTime", &Balloon::flyTime, engine::Range::above(0, 3600));
});
}  // namespace

void Balloon::start() {
    startLastingRoutine([this] { return _baloonMove(); });
}

engine::Routine Balloon::_baloonMove() {
    // The pause equals the tween's time, so each leg starts as the one before arrives.
    for (;;) {
        engine::tweenMove(gameObject(), point1->position(), flyTime);
        co_await wait(flyTime);
        engine::tweenMove(gameObject(), point2->position(), flyTime);
        co_await wait(flyTime);
    }
}
