#pragma once
// Scene files: the objects of a scene as JSON, in creation order (the format is described for
// designers in content/scenes/README.md).
//
//   {"objects": [
//     {"name": "Player", "tag": "Player", "position": [0, 1],
//      "components": [{"type": "PlayerMovement", "speed": 5}]}
//   ]}
//
// Bad content never loads halfway: every mistake is a SceneFileError whose message names the
// file, the object, the component and the field, e.g.
//   content/scenes/x.json: object "Player" (#3), component "PlayerMovement", field "speed":
//   expected a number, found a text
#include <string>

#include "engine/core/scene_file_json.h"

namespace engine {

class Scene;

// Creates the file's objects in `scene` (meant to be a fresh one) between beginLoad() and
// endLoad(), so behaviours wake in file order with every reference bound. On error the scene is
// left empty and the error is thrown.
void loadSceneFile(Scene& scene, const std::string& path);

// The same for a text in memory; `fileName` only names it in messages.
void loadSceneText(Scene& scene, const std::string& text, const std::string& fileName);

}  // namespace engine
