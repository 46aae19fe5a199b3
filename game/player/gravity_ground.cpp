#include "game/player/gravity_ground.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace {
const bool registered = engine::registerRecord<GravitiyGroundElement>("GravitiyGroundElement", [](auto& t) {
    t.field("gravitiyGround", &GravitiyGroundElement::gravitiyGround);
}) && engine::registerComponent<GravityGround>("GravityGround", [](auto& t) {
    t.field("gravityGroundList", &GravityGround::gravityGroundList);
    t.method("fixGroundTransform", &GravityGround::fixGroundTransform);
});
}  // namespace

void GravityGround::setPropertyGround() {
    for (auto& e : gravityGroundList) {
        engine::GameObject& piece = e.gravitiyGround->childAt(0);
        e.position = piece.localPosition();
        e.rotation = piece.localRotation();
    }
}

void GravityGround::fixGroundTransform() {
    for (auto& e : gravityGroundList) {
        engine::log("fixGroundTransform");
        engine::GameObject& piece = e.gravitiyGround->childAt(0);
        piece.setLocalPosition(e.position);
        piece.setLocalRotation(e.rotation);
    }
}
