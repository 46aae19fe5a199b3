#pragma once
// The tilesets of a Tiled map: external .tsj files (a "source" relative to the map) or tilesets
// kept in the map, each with its first gid. A tileset's picture is read only when a tile layer
// uses one of its tiles: tile objects use their gid as the editor's picture alone.
//
// The picture's path is relative to the tileset file, as Tiled writes it. Chapters point into
// the build's generated art ("../../../build/assets/tiles/chapters/meadow.png"), so a path with
// "assets/" in it is looked up by what follows the last "assets/", like any asset of the game,
// whichever build folder made it; any other path is taken relative to the tileset file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "engine/render/tile_set.h"

namespace engine {

class TiledTilesets {
public:
    // `mapFolder`: the folder of the map file, for "source" paths.
    TiledTilesets(const Json& list, const std::string& mapFolder);

    // The tileset that has this gid (flip bits taken off first), or null.
    const TileSet* find(std::uint32_t gid) const;
    // The tilesets of these gids, pictures read; throws TiledError for a tileset without a
    // readable picture. Unknown gids are left to the grid's own check, which names their cell.
    std::vector<std::shared_ptr<const TileSet>> withPictures(const std::vector<std::uint32_t>& gids);

private:
    struct Entry {
        std::shared_ptr<TileSet> set;
        std::string picture;  // as written in the tileset
        std::string folder;   // of the tileset file
        std::string where;    // for messages
        bool pictureRead = false;
    };
    void add(const Json& ref, std::size_t index, const std::string& mapFolder);
    void readPicture(Entry& e);

    std::vector<Entry> sets_;
};

// Where a file named in a map or tileset is: the asset named by the part after the last
// "assets/", when there is one and the game has it; else the path relative to `folder`. Nothing
// when neither exists.
std::optional<std::string> tiledFilePath(const std::string& written, const std::string& folder);

}  // namespace engine
