/*
 * Runs the menu's moving decoration and its simple button handlers. start() marks the stored
 * gender and launches two endless routines, one for the background and one for the play button,
 * which share no state with each other or with the handlers. What lasts between calls is the
 * drift's position and direction and the developer tap count. The buttons and panels are used
 * without a check, so each must be assigned in the scene.
 */
#include "game/menu/ui_manager.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/tween.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"

namespace {
const bool registered = engine::registerComponent<UIManager>("UIManager", [](auto& t) {
    t.field("characterStylePreBut", &UIManager::characterStylePreBut);
    t.field("characterStyleNextBut", &UIManager::characterStyleNextBut);
    t.field("girlButton", &UIManager::girlButton);
    t.field("boyButton", &UIManager::boyButton);
    t.field("playButton", &UIManager::playButton);
    t.field("backGround", &UIManager::backGround);
    t.field("infoPanel", &UIManager::infoPanel);
    t.field("developerPanel", &UIManager::developerPanel);
    t.field("movementGuidePanel", &UIManager::movementGuidePanel);
    t.method("changeGender", &UIManager::changeGender);
    t.method("infoPanelVisibility", &UIManager::infoPanelVisibility);
    t.method("developerPanelOpen", &UIManager::developerPanelOpen);
    t.method("closeDeveloperPanel", &UIManager::closeDeveloperPanel);
});
constexpr int clickSound = 1;
constexpr int developerTaps = 10;
// The same grey for both; only the alpha tells the chosen button from the other.
const engine::Color chosen{0.5f, 0.5f, 0.5f, 1.0f};
const engine::Color notChosen{0.5f, 0.5f, 0.5f, 0.3f};

void tint(const engine::Ref<engine::Button>& button, engine::Color color) {
    if (auto* image = button->gameObject().getComponent<engine::UiImage>()) image->color = color;
}
}  // namespace

// Any stored value but 1 marks the girl, in step with the level, where a gender outside the list
// falls back to 0.
void UIManager::start() {
    // The gender the style panel opens with, which is the stored one.
    markGender(engine::settings().getInt(SavedState::gender) != 1);
    startRoutine(_moveBg());
    startRoutine(_scaleButton());
    movementGuidePanel->setActive(!engine::isMobile());
}

void UIManager::setVisibleCharacterStylePreBut(bool state) { characterStylePreBut->setInteractable(state); }

void UIManager::setVisibleCharacterStyleNextBut(bool state) { characterStyleNextBut->setInteractable(state); }

// Only the click and the mark; storing the gender and changing the preview belong to
// CharacterStyle::changeGender, which takes 0 for the girl where this takes true.
void UIManager::changeGender(bool genderType) {
    SoundManager::instance->playSound(clickSound, false);
    markGender(genderType);
}

void UIManager::markGender(bool girl) {
    tint(girlButton, girl ? chosen : notChosen);
    tint(boyButton, girl ? notChosen : chosen);
}

void UIManager::infoPanelVisibility(bool visibility) { infoPanel->setActive(visibility); }

void UIManager::developerPanelOpen() {
    // The count goes on across pauses between taps and starts again from 0 only when the panel is
    // closed.
    if (++developerCount > developerTaps) developerPanel->setActive(true);
}

void UIManager::closeDeveloperPanel() {
    developerCount = 0;
    developerPanel->setActive(false);
}

// Moves one unit per step: 0, -1, and so on to -2900, then back up to 0, at least 29 seconds each
// way. The turns rely on exact equality, so bgSwing must stay a negative whole number; with
// -2900.5 the drift would never turn back.
engine::Routine UIManager::_moveBg() {
    co_await wait(0.01f);
    for (;;) {
        // The height is read afresh at each step, so only the sideways position is driven from
        // here.
        backGround->setPosition({bgMoveValue, backGround->position().y, 0});
        // Whole steps from 0: both ends are met exactly.
        if (bgMoveValue == bgSwing) moveControl = false;
        if (bgMoveValue == 0) {
            moveControl = true;
            bgMoveValue = -1;
        } else {
            bgMoveValue += moveControl ? -1.0f : 1.0f;
        }
        co_await wait(0.01f);
    }
}

// Each wait is as long as the tween before it, so growing ends before shrinking begins; change the
// two durations together.
engine::Routine UIManager::_scaleButton() {
    for (;;) {
        engine::tweenScale(*playButton, {1.2f, 1.2f, 1.2f}, 1.0f);
        co_await wait(1.0f);
        engine::tweenScale(*playButton, {1.0f, 1.0f, 1.0f}, 1.0f);
        co_await wait(1.0f);
    }
}
