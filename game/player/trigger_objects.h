#pragma once
// Whether the player is inside a stair area; the climb button follows it.
#include "engine/core/instance.h"

class TriggerObjects : public engine::Instance<TriggerObjects> {
public:
    void setVisiblityStairPanel(bool state);
    bool getClimbState() const { return climbState; }

private:
    bool climbState = false;
};
