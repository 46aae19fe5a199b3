/*
 * Checks that a tileset's picture is large enough for its declared grid, returning the first
 * problem as a message.
 */
#include "engine/render/tile_set.h"

namespace engine {

std::string TileSet::pictureProblem() const {
    if (!image || image->empty()) return "the tileset " + name + " has no picture";
    if (tileWidth <= 0 || tileHeight <= 0 || columns <= 0 || tileCount <= 0)
        return "the tileset " + name + " has no tiles";
    // Rounds up so a partly filled last row counts: 10 tiles in 4 columns give (10 + 3) / 4 = 3
    // rows.
    int rows = (tileCount + columns - 1) / columns;
    int needW = tileX(columns - 1) + tileWidth + margin;
    int needH = tileY((rows - 1) * columns) + tileHeight + margin;
    if (image->width < needW || image->height < needH)
        return "the picture of the tileset " + name + " is " + std::to_string(image->width) + "x" +
               std::to_string(image->height) + " pixels, smaller than its " + std::to_string(tileCount) +
               " tiles need (" + std::to_string(needW) + "x" + std::to_string(needH) + ")";
    return "";
}

}  // namespace engine
