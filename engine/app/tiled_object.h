#pragma once
// One object of a Tiled object layer as a scene-file object made from its class's prefab.
#include <string>
#include <vector>

#include "engine/app/tiled_map.h"
#include "engine/app/tiled_tilesets.h"

namespace engine {

struct TiledPlace {
    int tileWidth = 1, tileHeight = 1;  // pixels a unit
    double mapHeightPx = 0;
    std::string mapFolder;
    const TiledTilesets* tilesets = nullptr;
    const TiledRefName* refName = nullptr;
};

// An object property that points at another object, checked once every object is known.
struct TiledObjectRef {
    std::string where, property;
    int target = 0;
};

// `offsetX/Y`: the pixel offsets of the layers it is in; `layerVisible`: all of them shown.
TiledPiece readTiledObject(const Json& obj, double offsetX, double offsetY, bool layerVisible, const TiledPlace& place,
                           std::vector<TiledObjectRef>& refs);

}  // namespace engine
