#include "game/player/trigger_objects.h"

#include "engine/core/registry.h"
#include "game/core/level_events.h"

namespace {
const bool registered = engine::registerComponent<TriggerObjects>("TriggerObjects", [](auto&) {});
}  // namespace

void TriggerObjects::setVisiblityStairPanel(bool state) {
    climbState = state;
    LevelEvents::stairArea.invoke(state);
}
