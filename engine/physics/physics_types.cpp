/*
 * Describes the rigid body and the box collider to the component registry, each under a fixed name
 * with a callback that binds its fields, gives the numeric ones a range and, for the box, exposes
 * one method.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/registry.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

void registerPhysicsTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerComponent<Rigidbody2D>("Rigidbody2D", [](auto& t) {
        t.field("mass", &Rigidbody2D::mass, Range::above(0, 100000));
        t.field("gravityScale", &Rigidbody2D::gravityScale, Range::between(-100, 100));
        t.field("fixedRotation", &Rigidbody2D::fixedRotation);
        t.field("bodyType", &Rigidbody2D::bodyType);
        t.field("linearDamping", &Rigidbody2D::linearDamping, Range::between(0, 1000));
    });
    using Box = BoxCollider2D;
    registerComponent<Box>("BoxCollider2D", [](auto& t) {
        t.field("size", &Box::size, Range::above(0, 100000));
        t.field("offset", &Box::offset, Range::between(-100000, 100000));
        t.field("isTrigger", &Box::isTrigger);
        t.field("enabled", &Box::enabled);
        // The cast spells out one signature, void taking a bool, so the member pointer is
        // unambiguous even if setEnabled has overloads.
        t.method("setEnabled", static_cast<void (Box::*)(bool)>(&Box::setEnabled));
    });
}

}  // namespace engine
