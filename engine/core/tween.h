#pragma once
// Tweens: move a world or local position, or a scale, to a target over a time. One easing,
// ease-out quad. A tween starts from the value at the moment it is made, first advances in the
// next frame, and dies with its object.
#include <functional>
#include <memory>

#include "engine/core/math.h"

namespace engine {

class GameObject;

enum class TweenProperty { position, localPosition, scale };

struct TweenState {
    GameObject* target = nullptr;
    TweenProperty property = TweenProperty::position;
    Vec3 from, to;
    float duration = 0;
    float elapsed = 0;
    long long madeInFrame = 0;
    bool killed = false;
    std::function<void()> onComplete;
};

inline bool tweenEnded(const TweenState& t) { return t.killed; }

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
    bool active() const;
    void kill();
    // Called once, in the frame the tween reaches its target.
    TweenHandle& onComplete(std::function<void()> fn);

private:
    std::weak_ptr<TweenState> state_;
};

float easeOutQuad(float t);

TweenHandle tweenMove(GameObject& target, Vec3 to, float duration);
TweenHandle tweenLocalMove(GameObject& target, Vec3 to, float duration);
TweenHandle tweenScale(GameObject& target, Vec3 to, float duration);

}  // namespace engine
