#pragma once
// A station of a level none of whose questions could be read (the ExamsHandler puts one on every
// station then): the first the player meets in a run opens the multiple-choice panel with a short
// notice and a go-on button, so the child learns why nothing is asked and walks on to the balloon;
// the others let the player pass.
#include "engine/core/behaviour.h"

class ExamNotice : public engine::Behaviour {
public:
    void onTriggerEnter(engine::Collider2D& other) override;
};
