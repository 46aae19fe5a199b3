/*
 * Keeps the climb permission and the climb button's visibility in step by setting both from the
 * same value.
 */
#include "game/player/trigger_objects.h"

#include "engine/core/registry.h"
#include "game/level/ui_manager_level_scene.h"

namespace {
const bool registered = engine::registerComponent<TriggerObjects>("TriggerObjects", [](auto&) {});
}  // namespace

void TriggerObjects::setVisiblityStairPanel(bool state) {
    climbState = state;
    UIManagerLevelScene::instance->climbButtonVisibility(state);
}
