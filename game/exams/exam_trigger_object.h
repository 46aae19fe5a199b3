#pragma once
// A target of the gap-fill and drag-and-drop panels: the first piece to enter it is fixed on the
// target's holder (its parent) and judged, while the pointer is still down; the target then takes
// no other piece until an exam reset switches its area on again.
#include "engine/core/instance.h"

class ExamTriggerObject : public engine::Instance<ExamTriggerObject> {
public:
    void onTriggerEnter(engine::Collider2D& other) override;
};
