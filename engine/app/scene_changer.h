#pragma once
// A scene change a designer wires to a button, with no code:
//   {"type": "Button", "onClick": [{"target": "Menu", "component": "SceneChanger",
//                                   "method": "loadScene", "arg": 1}]}
// The load happens at the end of the frame, like engine::loadScene from game code.
#include <string>

#include "engine/core/component.h"

namespace engine {

class SceneChanger : public Component {
public:
    // By the game's scene number.
    void loadScene(int number);
    // By scene file, looked up like every asset ("scenes/menu.json").
    void loadSceneFile(std::string path);
};

}  // namespace engine
