#pragma once
// A cloud that drifts slowly to the right for as long as the scene lives, 0.005 units a step.
// It never turns back and is never reset: place it well to the left of where it should be seen.
#include "engine/core/behaviour.h"

class Cloud : public engine::Behaviour {
public:
    // First frame: the drift begins (its first step comes a pause later); switched on again
    // later, it picks up where the cloud is.
    void start() override;

private:
    engine::Routine drift();
};
