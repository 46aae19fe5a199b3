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
        t.field("mass", &Rigidbody2D::mass);
        t.field("gravityScale", &Rigidbody2D::gravityScale);
        t.field("fixedRotation", &Rigidbody2D::fixedRotation);
        t.field("bodyType", &Rigidbody2D::bodyType);
        t.field("linearDamping", &Rigidbody2D::linearDamping);
    });
    // The shared collider fields are members of Collider2D: name them as BoxCollider2D's.
    using Box = BoxCollider2D;
    registerComponent<Box>("BoxCollider2D", [](auto& t) {
        t.field("size", &Box::size);
        t.field("offset", static_cast<Vec2 Box::*>(&Box::offset));
        t.field("isTrigger", static_cast<bool Box::*>(&Box::isTrigger));
        t.field("enabled", static_cast<bool Box::*>(&Box::enabled));
        t.method("setEnabled", static_cast<void (Box::*)(bool)>(&Box::setEnabled));
    });
}

}  // namespace engine
