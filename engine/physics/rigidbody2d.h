#pragma once
// A physics body: the object it sits on (and its child collision areas) moves under gravity,
// forces and collisions. Game code may still move the object; the body follows at the next step.
#include <cstddef>
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace engine {

class PhysicsWorld;
namespace detail {
class Box2dBodies;
}

// In scene files: 0 dynamic, 1 kinematic (moved by its velocity only), 2 static.
enum class BodyType { dynamic = 0, kinematic = 1, staticBody = 2 };
void readField(const Json& j, BodyType& out, BindContext& ctx);

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    // Designer-set. Changes made by code take effect at the next physics step.
    float mass = 1;
    float gravityScale = 1;
    bool fixedRotation = false;
    BodyType bodyType = BodyType::dynamic;
    float linearDamping = 0;

    // A force in the ordinary (not impulse) mode: it acts over the next physics step only, so it
    // changes the velocity by force / mass x the step time. Forces added before one step add up.
    void addForce(Vec2 force);
    // Units per second, as of the last physics step (or as set since).
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v);

    void onAttached() override;
    void onDetached() override;

private:
    friend class PhysicsWorld;
    friend class detail::Box2dBodies;
    PhysicsWorld* world_ = nullptr;
    std::size_t slot_ = 0;  // place in the world's list, so leaving it takes no search
    Vec2 pendingForce_;
    Vec2 velocity_;
    bool velocitySet_ = false;
};

}  // namespace engine
