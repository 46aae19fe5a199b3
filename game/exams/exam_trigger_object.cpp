/*
 * Turns a piece's entry into the trigger area into an answer: the piece is fixed at the holder's
 * position, judged by this object's name and marked as triggered.
 */
#include "game/exams/exam_trigger_object.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/exams/drag_and_drop.h"

namespace {
const bool registered = engine::registerComponent<ExamTriggerObject>("ExamTriggerObject", [](auto&) {});
}  // namespace

void ExamTriggerObject::onTriggerEnter(engine::Collider2D& other) {
    DragAndDrop* piece = other.gameObject().getComponent<DragAndDrop>();
    if (!piece) return;
    engine::GameObject* holder = gameObject().parent();
    piece->setFixedObjectTriggerStatu(true, holder ? holder->position() : gameObject().position());
    piece->examVerification(gameObject().name());
    piece->triggerStatus = true;
    // Switched off last, so a second piece cannot be judged on the same target.
    if (auto* area = gameObject().getComponent<engine::Collider2D>()) area->setEnabled(false);
}
