#pragma once
// A Tiled map (.tmj) read into scene-file objects, for an object of a scene file that names it
// with "map" (see content/chapters/README.md and content/scenes/README.md). The map's
// bottom-left corner is the host object's origin, y up, one tile a unit:
// Tiled pixel (px, py) is at (px / tilewidth, (mapHeightPx - py) / tileheight).
//
// - a tile layer becomes an object named after the layer with a TileLayer (its grid in `grid`);
// - an object of an object layer becomes an object made from the prefab "prefabs/<class>.json",
//   its properties setting its tag, id, active flag and fields ("Type.field"); group layers are
//   walked, their offsets added.
// Only finite, orthogonal maps saved with CSV tile data are read. Every mistake is a TiledError.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/tile_layer.h"

namespace engine {

struct TiledPiece {
    std::string where;               // for messages: "layer \"ground\"", "object 17 (\"enemy\", class \"enemy\")"
    Json desc;                       // a scene-file object, without "parent": the host is its parent
    std::shared_ptr<TileGrid> grid;  // tile layers: the TileLayer's grid
    int tiledId = 0;                 // objects: Tiled's id
};

// The reference an object property pointing at Tiled object `id` of this map is written as.
using TiledRefName = std::function<std::string(int id)>;

// The pieces in map order (layers from the bottom of Tiled's list up, objects in layer order).
std::vector<TiledPiece> readTiledMap(const std::string& path, const TiledRefName& refName);

}  // namespace engine
