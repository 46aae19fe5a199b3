#pragma once
// A decorative balloon floating back and forth between two points, one leg every `flyTime`
// seconds. The first leg goes to point1 wherever the balloon starts; each leg heads for where
// its point is when the leg begins, so a point that moves is followed from the next leg on.
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class Balloon : public engine::Behaviour {
public:
    engine::ObjectRef point1;
    engine::ObjectRef point2;
    float flyTime = 1;  // seconds a leg

    // First frame: the flight begins; switched on again later, it starts over with the leg to
    // point1.
    void start() override;

private:
    engine::Routine _baloonMove();
};
