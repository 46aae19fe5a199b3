#pragma once
// Raised with true when an exam panel opens and false when it closes. The level scene's panels'
// hub makes it on its first frame; the movement and the music listen.
#include "engine/core/event.h"

class PanelStatusEvent : public engine::Event<bool> {
public:
    PanelStatusEvent() : engine::Event<bool>("PanelStatusEvent") {}
};
