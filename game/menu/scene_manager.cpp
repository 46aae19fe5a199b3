#include "game/menu/scene_manager.h"

#include "engine/app/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/menu/character_style.h"

namespace {
const bool registered = engine::registerComponent<SceneManager>(
    "SceneManager", [](auto& t) { t.method("changeScene", &SceneManager::changeScene); });
}  // namespace

void SceneManager::changeScene(int index) {
    // A scene without a style panel still leaves: the child asked to play.
    if (CharacterStyle::instance)
        CharacterStyle::instance->saveStyle();
    else
        engine::log("changeScene: no style panel, no style to store");
    engine::loadScene(index);
}
