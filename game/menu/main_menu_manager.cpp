/*
 * Each handler plays the click and then sets both panels outright instead of toggling them, so
 * calling the same one twice leaves the same panel showing. Both panel references and the
 * SoundManager instance must be there beforehand.
 */
#include "game/menu/main_menu_manager.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/core/sound_manager.h"

namespace {
const bool registered = engine::registerComponent<MainMenuManager>("MainMenuManager", [](auto& t) {
    t.field("stylePanel", &MainMenuManager::stylePanel);
    t.field("menu", &MainMenuManager::menu);
    t.method("visibleStylePanel", &MainMenuManager::visibleStylePanel);
    t.method("mainMenu", &MainMenuManager::mainMenu);
});
constexpr int clickSound = 1;
}  // namespace

void MainMenuManager::visibleStylePanel() {
    SoundManager::instance->playSound(clickSound, false);
    menu->setActive(false);
    stylePanel->setActive(true);
}

void MainMenuManager::mainMenu() {
    SoundManager::instance->playSound(clickSound, false);
    menu->setActive(true);
    stylePanel->setActive(false);
}
