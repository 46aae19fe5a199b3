#pragma once
// Loads a scene of two objects, "L" (for references to name) and `carrier` with `component`, and
// returns the load error ("" when it loads): the scene-file checks of a behaviour's fields.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/scene_file.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

inline std::string componentLoadError(const nlohmann::json& component, const std::string& carrier) {
    using Json = nlohmann::json;
    Json file = {
        {"objects", Json::array({{{"name", "L"}}, {{"name", carrier}, {"components", Json::array({component})}}})}};
    engine::resetTime();
    engine::Scene scene;
    try {
        engine::loadSceneText(scene, file.dump(), "scenes/" + carrier + ".json");
    } catch (const engine::SceneFileError& e) {
        return e.what();
    }
    return "";
}
