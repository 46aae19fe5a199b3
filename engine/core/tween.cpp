/*
 * Builds the shared state of a tween and hands it to the target's scene, which gives back the
 * handle. A handle holds that state weakly, so once it is gone active() is false and kill() and
 * onComplete() do nothing.
 */
#include "engine/core/tween.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

// Starts fast and lands slowly: t = 0.5 gives 1 - 0.5 * 0.5 = 0.75. Nothing here clamps t.
float easeOutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

bool TweenHandle::active() const {
    auto s = state_.lock();
    return s && !s->killed;
}

void TweenHandle::kill() {
    if (auto s = state_.lock()) s->killed = true;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
    if (auto s = state_.lock()) s->onComplete = std::move(fn);
    return *this;
}

namespace {
TweenHandle make(GameObject& target, TweenProperty p, Vec3 from, Vec3 to, float duration) {
    auto t = std::make_shared<TweenState>();
    t->target = &target;
    t->property = p;
    t->from = from;
    t->to = to;
    t->duration = duration;
    return target.scene().addTween(std::move(t));
}
}  // namespace

TweenHandle tweenMove(GameObject& o, Vec3 to, float d) { return make(o, TweenProperty::position, o.position(), to, d); }
TweenHandle tweenLocalMove(GameObject& o, Vec3 to, float d) {
    return make(o, TweenProperty::localPosition, o.localPosition(), to, d);
}
TweenHandle tweenScale(GameObject& o, Vec3 to, float d) { return make(o, TweenProperty::scale, o.localScale(), to, d); }

}  // namespace engine
