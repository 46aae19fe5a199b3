#include "game/player/player_trigger.h"

#include <exception>
#include <string>

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/core/collectible.h"
#include "game/core/gas_item.h"
#include "game/core/level_events.h"
#include "game/player/trigger_objects.h"

namespace {
const bool registered = engine::registerComponent<PlayerTrigger>("PlayerTrigger", [](auto&) {});

// Channels run from 0 to 1, so the 0 to 255 values are divided: 188 becomes about 0.737.
const engine::Color encourageColor{188.0f / 255.0f, 71.0f / 255.0f, 73.0f / 255.0f, 1};
const engine::Color heartColor{0, 1, 0, 1};
const engine::Color praiseColor{251.0f / 255.0f, 133.0f / 255.0f, 0, 1};
}  // namespace

void PlayerTrigger::onTriggerEnter(engine::Collider2D& other) {
    if (other.gameObject().tag() == "stair") TriggerObjects::instance->setVisiblityStairPanel(true);
    dispatchByName(other);
}

void PlayerTrigger::onTriggerStay(engine::Collider2D& other) {
    // Set on staying rather than entering, because the flag can be cleared while the contact
    // lasts; with entering alone the player could not jump again from the same ground.
    if (other.gameObject().tag() == "ground") jumpStatus = true;
}

void PlayerTrigger::onTriggerExit(engine::Collider2D& other) {
    if (other.gameObject().tag() == "stair") TriggerObjects::instance->setVisiblityStairPanel(false);
}

void PlayerTrigger::dispatchByName(engine::Collider2D& other) {
    engine::GameObject& touched = other.gameObject();
    const std::string& name = touched.name();
    if (name == TriggerObject::enemy || name == TriggerObject::gameOver) {
        // A pit always costs: a player let fall through it would fall for ever.
        bool harmless = false;
        if (name == TriggerObject::enemy) LevelEvents::findEnemyHarmless.invoke(harmless);
        if (harmless) return;
        // Enemies stay armed: every new contact costs a heart again.
        GasItem::instance->playTextAnimation("Başarabilirsin !", encourageColor);
        LevelEvents::enemyTouched.invoke();
    } else if (name == TriggerObject::hearth) {
        GasItem::instance->playTextAnimation("Can Kazandın :)", heartColor);
        touched.destroy();
        LevelEvents::heartTouched.invoke();
    } else if (name == TriggerObject::star) {
        takeStar(other);
    } else if (name == TriggerObject::draganddrop) {
        other.setEnabled(false);
        LevelEvents::examPanel.invoke(ExamPanel::dragAndDrop, true);
    } else if (name == TriggerObject::gapFill) {
        other.setEnabled(false);
        LevelEvents::examPanel.invoke(ExamPanel::gapFill, true);
    } else if (name == TriggerObject::multipleChoice) {
        other.setEnabled(false);
        LevelEvents::examPanel.invoke(ExamPanel::multipleChoice, true);
    } else if (name == TriggerObject::levelEnd) {
        other.setEnabled(false);
        LevelEvents::balloonTouched.invoke(touched);
    } else if (name == TriggerObject::movementGround) {
        // Carried until a jump, a lost heart or the balloon puts the player back under the map.
        gameObject().setParent(&touched, true);
    }
}

void PlayerTrigger::takeStar(engine::Collider2D& area) {
    // A badly built star (no child, no Star on it) must not cost the rest of the frame's contacts.
    try {
        engine::GameObject& touched = area.gameObject();
        GasItem::instance->playTextAnimation("Harika !", praiseColor);
        area.setEnabled(false);
        engine::GameObject& star = touched.childAt(0);
        Collectible* taken = star.getComponent<Collectible>();
        // Named as the designer knows it: the star's behaviour is missing.
        if (!taken) throw engine::LookupError("object \"" + star.name() + "\" has no Star");
        taken->animationPlay();
        if (Collectible* own = touched.getComponent<Collectible>()) own->enabled = false;
    } catch (const std::exception& e) {
        engine::log(e.what());
    }
}
