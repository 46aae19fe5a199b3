/*
 * Turns the player's trigger contacts into game events. An entered area is checked by tag first
 * and then by name, so one object can act through both; a name that matches no branch does
 * nothing. The jump status kept here is shared with PlayerMovement, which clears it on a jump or
 * climb, while ground contact sets it again.
 */
#include "game/player/player_trigger.h"

#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "game/core/gas_item.h"
#include "game/level/chapter_save.h"
#include "game/level/game_over.h"
#include "game/level/star.h"
#include "game/level/ui_manager_level_scene.h"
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
        // Enemies stay armed: every new contact costs a heart again.
        GasItem::instance->playTextAnimation("Başarabilirsin !", encourageColor);
        GameOver::instance->reduceHearth();
    } else if (name == TriggerObject::hearth) {
        GasItem::instance->playTextAnimation("Can Kazandın :)", heartColor);
        // Removing the heart makes it count once.
        touched.destroy();
        GameOver::instance->increaseHealth();
    } else if (name == TriggerObject::star) {
        takeStar(other);
    } else if (name == TriggerObject::draganddrop) {
        // The collider goes off before the panel opens, so walking back over the area does not
        // open the exam again. The other two exam areas and the level end follow the same order.
        other.setEnabled(false);
        UIManagerLevelScene::instance->dragAndDropExamReset(true);
    } else if (name == TriggerObject::gapFill) {
        other.setEnabled(false);
        UIManagerLevelScene::instance->gapFillPanelVisibility(true);
    } else if (name == TriggerObject::multipleChoice) {
        other.setEnabled(false);
        UIManagerLevelScene::instance->multipleChoicePanelVisibility(true);
    } else if (name == TriggerObject::levelEnd) {
        other.setEnabled(false);
        ChapterSave::instance->setLevelPoint(touched);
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
        // Switched off before the lookups below, which may throw: even a badly built star is taken
        // only once.
        area.setEnabled(false);
        // The animation is played by the Star on the first child; a Star on the area itself is
        // optional and is only disabled.
        touched.childAt(0).requireComponent<Star>().animationPlay();
        if (Star* own = touched.getComponent<Star>()) own->enabled = false;
    } catch (const std::exception& e) {
        engine::log(e.what());
    }
}
