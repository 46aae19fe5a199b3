#pragma once
// A tileset: one picture cut into equal tiles, counted from its top-left corner row by row, and
// the first tile number (gid) a map gives it. Tile numbers past the flip bits are gid - firstGid.
#include <cstdint>
#include <string>

#include "engine/core/image.h"

namespace engine {

struct TileSet {
    std::string name;  // for messages: the file it came from
    std::uint32_t firstGid = 1;
    int tileCount = 0;
    int columns = 1;
    int tileWidth = 0, tileHeight = 0;  // pixels
    int margin = 0, spacing = 0;        // pixels around the picture, between tiles
    ImagePtr image;                     // none: the tileset only names tiles (object pictures)

    bool has(std::uint32_t gid) const {
        return gid >= firstGid && gid - firstGid < static_cast<std::uint32_t>(tileCount);
    }
    // Top-left pixel of tile `id` (counted from 0) in the picture.
    int tileX(int id) const { return margin + (id % columns) * (tileWidth + spacing); }
    int tileY(int id) const { return margin + (id / columns) * (tileHeight + spacing); }
    // What is wrong with the picture for this layout ("" when nothing is).
    std::string pictureProblem() const;
};

}  // namespace engine
