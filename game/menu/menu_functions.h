#pragma once
// The menu's start: on its first frame the style panel shows the style stored on the device (the
// girl in her first clothes on a fresh one), so a child never has to dress up again.
#include "engine/core/behaviour.h"

class SpecificMenuFunctions : public engine::Behaviour {
public:
    void start() override;
};
