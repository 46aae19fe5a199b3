/*
 * Copies the local pose of each holder's first child into its list element at start, and writes it
 * back to the same child on request. The capture has to run first, since the restore uses whatever
 * pose the element holds.
 */
#include "game/player/gravity_ground.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace {
// The && registers the record before the component whose list is made of it, and skips the
// component if the record's registration yields false.
const bool registered =
    engine::registerRecord<GravitiyGroundElement>(
        "GravitiyGroundElement",
        [](auto& t) {
            // The holder's first child is the piece that moves and is put back.
            t.field("gravitiyGround", &GravitiyGroundElement::gravitiyGround, [](const auto& holder) -> std::string {
                // Null is tested first because the next check dereferences the holder.
                if (!holder) return "expected a ground holder, found null";
                if (holder->childCount() == 0)
                    return "the object \"" + holder->name() +
                           "\" has no children (its first child is the ground that moves)";
                return "";
            });
        }) &&
    engine::registerComponent<GravityGround>("GravityGround", [](auto& t) {
        t.field("gravityGroundList", &GravityGround::gravityGroundList);
        t.method("fixGroundTransform", &GravityGround::fixGroundTransform);
    });

}  // namespace

void GravityGround::setPropertyGround() {
    for (auto& e : gravityGroundList) {
        // The pose is relative to the holder, so a holder that has moved since takes the restored
        // piece with it.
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
