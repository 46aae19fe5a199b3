/*
 * Moves a piece with the pointer, judges its drop and closes the exam afterwards. A press lets
 * update move the piece until the release, which sends the pieces back unless this one has been
 * fixed to a target by then. examVerification marks and scores the drop, then starts the routines
 * that clear the mark and close the question. The drop counter is static, shared by the pieces of
 * the drag-and-drop exam.
 */
#include "game/exams/drag_and_drop.h"

#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "game/core/level_events.h"
#include "game/core/sound_manager.h"
#include "game/exams/exam_controls.h"
#include "game/exams/exam_drag_and_drop.h"
#include "game/exams/exam_feedback.h"
#include "game/exams/gap_fill.h"

namespace {
const bool registered = engine::registerComponent<DragAndDrop>("DragAndDrop", [](auto& t) {
    t.field("startPoint", &DragAndDrop::startPoint);
    t.field("gapFill", &DragAndDrop::gapFill);
    t.method("onPointerDown", &DragAndDrop::onPointerDown);
    t.method("onPointerUp", &DragAndDrop::onPointerUp);
});
const engine::StaticReset reset{[] { DragAndDrop::dragAndDropCounter = 0; }};

constexpr int rightPoints = 5;
constexpr int dropsPerQuestion = 3;
constexpr float markTime = 1.0f;
constexpr float closeDelay = 3.0f;
constexpr float tapSlop = 10;  // pixels a tap may wander, as a button's press may
}  // namespace

void DragAndDrop::update() {
    if (!dragDropStatus || fixedObjectTriggerStatu) return;
    // Once a gap-fill drop is judged the question is over, so a piece still held stops following.
    if (gapFill && GapFill::instance && GapFill::instance->isDropJudged()) return;
    if (carriedTo) {
        gameObject().setPosition(*carriedTo);
        return;
    }
    const engine::Vec2 p = engine::input().pointerPosition();
    gameObject().setPosition({p.x, p.y, 0});
}

void DragAndDrop::onPointerDown() {
    dragDropStatus = true;
    pressedAt = engine::input().pointerPosition();
}

void DragAndDrop::onPointerUp() {
    dragDropStatus = false;
    // The contact with a target comes while the piece is still pressed, so a fixed piece must skip
    // the resets below when it is let go.
    if (fixedObjectTriggerStatu) return;
    if (GapFill::instance) GapFill::instance->resetPositionDragAndDrop();
    if (ExamDragAndDrop::instance) ExamDragAndDrop::instance->resetDragAndDropPosition();
    // A finger that lifts where it pressed has tapped the piece: a tap on a target drops it there.
    const engine::Vec2 d = engine::input().pointerPosition() - pressedAt;
    // Squared lengths are compared, so no root is needed: a wander of 6 by 8 pixels gives 36 + 64
    // = 100 and still counts as a tap. A carried piece is left out, since its release comes from
    // ExamControls and not from a finger.
    if (!carriedTo && d.x * d.x + d.y * d.y <= tapSlop * tapSlop && ExamControls::instance)
        ExamControls::instance->pieceTapped(*this);
}

void DragAndDrop::setFixedObjectTriggerStatu(bool status, engine::Vec3 fixedObjectPosition) {
    fixedObjectTriggerStatu = status;
    gameObject().setPosition(fixedObjectPosition);
}

void DragAndDrop::examVerification(const std::string& name) {
    // A piece named "apple" is right only on a target named "appleFixed".
    const bool right = name == gameObject().name() + "Fixed";
    bool last = false;
    if (gapFill) {
        GapFill::instance->setDropJudged();
        SoundManager::instance->stopSound(4);
        startRoutine(closeGapFill());
    } else if (++dragAndDropCounter == dropsPerQuestion) {
        // Kept in a local because closeDragAndDrop sets the counter back to 0, and judged still
        // needs to know below.
        last = true;
        SoundManager::instance->stopSound(4);
        startRoutine(closeDragAndDrop());
    }
    if (right) {
        gameObject().childAt(0).setActive(true);
        LevelEvents::pointsEarned.invoke(rightPoints);
        SoundManager::instance->playSound(0, false);
    } else {
        gameObject().childAt(1).setActive(true);
        SoundManager::instance->playSound(2, false);
    }
    startRoutine(closeTickCross());
    if (gapFill)
        GapFill::instance->judged(*this, right);
    else if (ExamDragAndDrop::instance)
        ExamDragAndDrop::instance->judged(*this, right, last);
}

engine::Routine DragAndDrop::closeTickCross() {
    // Shorter than closeDelay, so the mark is gone before the panel closes.
    co_await wait(markTime);
    gameObject().childAt(0).setActive(false);
    gameObject().childAt(1).setActive(false);
}

engine::Routine DragAndDrop::closeGapFill() {
    co_await wait(closeDelay);
    GapFill::instance->resetQuestion();
}

engine::Routine DragAndDrop::closeDragAndDrop() {
    dragAndDropCounter = 0;
    co_await wait(closeDelay);
    LevelEvents::examPanel.invoke(ExamPanel::dragAndDrop, false);
}
