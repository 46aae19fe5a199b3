/*
 * Ties a body to its scene's PhysicsWorld, from attaching until detaching or destruction, and
 * stores forces and velocities for the next step.
 */
#include "engine/physics/rigidbody2d.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

void readField(const Json& j, BodyType& out, BindContext& ctx) {
    int v = 0;
    readField(j, v, ctx);
    // Checked before the cast, which would otherwise yield a BodyType that matches no enumerator.
    if (v < 0 || v > 2)
        throw BindError("expected 0 (dynamic), 1 (kinematic) or 2 (static), found " + std::to_string(v));
    out = static_cast<BodyType>(v);
}

Rigidbody2D::~Rigidbody2D() {
    // Does nothing after onDetached, because remove() clears world_.
    if (world_) world_->remove(*this);
}

void Rigidbody2D::addForce(Vec2 force) { pendingForce_ = pendingForce_ + force; }

void Rigidbody2D::setVelocity(Vec2 v) {
    velocity_ = v;
    velocitySet_ = true;
}

void Rigidbody2D::onAttached() {
    if (auto* world = scene().system<PhysicsWorld>()) world->add(*this);
}

void Rigidbody2D::onDetached() {
    if (world_) world_->remove(*this);
}

}  // namespace engine
