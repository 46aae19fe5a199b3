#pragma once
// The JSON of a scene file, read in one pass. nlohmann keeps the last of two equal keys without
// a word; a designer who wrote "speed" twice would never learn which one counts, so a key written
// twice is an error here. Errors are SceneFileErrors naming the file and, for bad JSON, the line
// and column. The question banks and the Tiled maps are read the same way.
#include <stdexcept>
#include <string>

#include "engine/core/registry.h"

namespace engine {

// Bad content in a scene file or anything read like one; the message names the file and the place.
struct SceneFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json parseSceneJson(const std::string& text, const std::string& fileName);

}  // namespace engine
