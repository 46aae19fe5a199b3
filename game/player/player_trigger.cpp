#include "game/player/player_trigger.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/player/trigger_objects.h"

namespace {
const bool registered = engine::registerComponent<PlayerTrigger>("PlayerTrigger", [](auto&) {});
}  // namespace

void PlayerTrigger::onTriggerEnter(engine::Collider2D& other) {
    if (other.gameObject().tag() == "stair") TriggerObjects::instance->setVisiblityStairPanel(true);
}

void PlayerTrigger::onTriggerStay(engine::Collider2D& other) {
    if (other.gameObject().tag() == "ground") jumpStatus = true;
}

void PlayerTrigger::onTriggerExit(engine::Collider2D& other) {
    if (other.gameObject().tag() == "stair") TriggerObjects::instance->setVisiblityStairPanel(false);
}
