#pragma once
// The JSON of a scene file, read in one pass. nlohmann keeps the last of two equal keys without
// a word; a designer who wrote "speed" twice would never learn which one counts, so a key written
// twice is an error here. Errors are SceneFileErrors naming the file and, for bad JSON, the line
// and column.
#include <string>

#include "engine/core/registry.h"

namespace engine {

Json parseSceneJson(const std::string& text, const std::string& fileName);

}  // namespace engine
