#pragma once
// A piece of the gap-fill and drag-and-drop panels: it follows the pointer while pressed, is
// fixed where a target takes it (ExamTriggerObject), and on a release anywhere else the pieces go
// back to their start places. A drop is judged here: a tick (child 0) and 5 points when the
// target is named after the piece followed by "Fixed", a cross (child 1) otherwise; the exam
// closes 3 seconds after its last drop.
#include <optional>
#include <string>

#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class DragAndDrop : public engine::Behaviour {
public:
    engine::ObjectRef startPoint;  // designer-set; nothing reads it
    bool gapFill = false;          // a gap-fill piece, else a drag-and-drop one
    // Drops made so far in the open drag-and-drop exam; the opening sets it back to 0.
    static inline int dragAndDropCounter = 0;
    bool triggerStatus = false;            // landed on a target
    bool fixedObjectTriggerStatu = false;  // fixed: neither follows the pointer nor goes back

    void start() override { fixedObjectTriggerStatu = false; }
    // Every frame while pressed and loose: the piece stands under the pointer, in UI pixels.
    void update() override;

    void onPointerDown();
    void onPointerUp();
    void setFixedObjectTriggerStatu(bool status, engine::Vec3 fixedObjectPosition);
    void setTriggerStatus(bool status) { triggerStatus = status; }
    bool isDragged() const { return dragDropStatus; }
    // While pressed, stand here rather than under the pointer: the keyboard and tap-tap carry a
    // piece onto a target this way, so its drop is the same contact as a finger's.
    void carry(std::optional<engine::Vec3> at) { carriedTo = at; }

    void examVerification(const std::string& name);

private:
    engine::Routine closeTickCross();
    engine::Routine closeGapFill();
    engine::Routine closeDragAndDrop();

    bool dragDropStatus = false;
    std::optional<engine::Vec3> carriedTo;
    engine::Vec2 pressedAt;
};
