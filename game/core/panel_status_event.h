#pragma once
// Raised with true when an exam panel opens and false when it closes. The level scene's panels'
// hub makes it on its first frame; the movement, the music and the touch controls listen.
#include "engine/core/event.h"
#include "game/core/level_events.h"

class PanelStatusEvent : public engine::Event<bool> {
public:
    PanelStatusEvent() : engine::Event<bool>("PanelStatusEvent") {}
};

// Adds the listener once the hub has made the event; until then (the hub's first frame has not
// run) it does nothing and answers false, so a behaviour asks again each frame.
inline bool listenToPanelStatus(engine::Behaviour& owner, std::function<void(bool)> listener) {
    PanelStatusEvent* event = nullptr;
    LevelEvents::findPanelStatus.invoke(event);
    if (!event) return false;
    event->addListener(owner, std::move(listener));
    return true;
}
