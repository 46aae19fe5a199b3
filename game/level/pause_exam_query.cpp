/*
 * Answers from the exam's visible state alone: a shown focus ring whose position matches no active
 * draggable piece means that one is being carried.
 */
#include "game/level/pause_exam_query.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/exams/drag_and_drop.h"
#include "game/exams/exam_controls.h"

bool examKeyboardCarriesPiece() {
    if (!ExamControls::instance) return false;
    const ExamControls& controls = *ExamControls::instance;
    const ExamControls::Panel panel = controls.openPanel();
    if (panel != ExamControls::Panel::gapFill && panel != ExamControls::Panel::dragAndDrop) return false;
    const engine::GameObject* ring = controls.focusRing.get();
    if (!ring || !ring->activeInHierarchy()) return false;
    const engine::Vec3 at = ring->position();
    for (auto& o : controls.scene().objects()) {
        if (!o->activeInHierarchy() || !o->getComponent<DragAndDrop>()) continue;
        const engine::Vec3 p = o->position();
        // The comparison is exact, so a ring set even slightly off a loose piece would count as
        // carrying.
        if (p.x == at.x && p.y == at.y) return false;
    }
    return true;
}
