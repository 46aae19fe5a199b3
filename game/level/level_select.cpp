/*
 * Turns the menu's clicks into two stored numbers, the level and its point, or into showing and
 * hiding the panel; no scene is loaded here.
 */
#include "game/level/level_select.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"

namespace {
const bool registered = engine::registerComponent<LevelSelect>("LevelSelect", [](auto& t) {
    t.field("levelPanel", &LevelSelect::levelPanel);
    t.method("setLevel", &LevelSelect::setLevel);
    t.method("levelPanelVisibility", &LevelSelect::levelPanelVisibility);
});
constexpr int clickSound = 1;
}  // namespace

void LevelSelect::setLevel(int levelIndex) {
    SoundManager::instance->playSound(clickSound, false);
    engine::settings().setInt(SavedState::level, levelIndex);
    // Written with each pick, so a point reached earlier in another level is not carried into this
    // one.
    engine::settings().setInt(SavedState::levelPointIndex, 1);
}

void LevelSelect::levelPanelVisibility(bool visibility) {
    SoundManager::instance->playSound(clickSound, false);
    levelPanel->setActive(visibility);
}
