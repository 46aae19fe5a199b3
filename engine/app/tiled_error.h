#pragma once
// A mistake in a Tiled map or tileset. `where` names the piece of the map ("object 17 (\"enemy\",
// class \"enemy\")", "layer \"ground\"", "tileset \"tilesets/meadow.tsj\""), empty for the map as
// a whole; the scene loader adds the scene file, its object and the map file in front.
#include <stdexcept>
#include <string>

namespace engine {

struct TiledError : std::runtime_error {
    TiledError(std::string where, const std::string& message) : std::runtime_error(message), where(std::move(where)) {}
    std::string where;
};

}  // namespace engine
