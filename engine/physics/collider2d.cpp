/*
 * Enters a collider into its scene's PhysicsWorld when attached and takes it out when detached or
 * destroyed.
 */
#include "engine/physics/collider2d.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Collider2D::~Collider2D() {
    if (world_) world_->remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return gameObject().getComponentInParent<Rigidbody2D>(); }

void Collider2D::onAttached() {
    // In a scene without a PhysicsWorld nothing is registered, and world_ stays null.
    if (auto* world = scene().system<PhysicsWorld>()) world->add(*this);
}

void Collider2D::onDetached() {
    if (world_) world_->remove(*this);
}

}  // namespace engine
