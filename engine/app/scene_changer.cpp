/*
 * Forwards both calls to the scene loader; without `engine::`, loadScene would call itself.
 */
#include "engine/app/scene_changer.h"

#include "engine/app/scene_loader.h"

namespace engine {

void SceneChanger::loadScene(int number) { engine::loadScene(number); }

void SceneChanger::loadSceneFile(std::string path) { engine::loadScenePath(path); }

}  // namespace engine
