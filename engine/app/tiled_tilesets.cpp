/*
 * Reads a map's tileset list into TileSet objects and answers which of them owns a tile number.
 * Construction reads the descriptions, following a "source" to its own file, and refuses
 * overlapping gid ranges, so a lookup can stop at the first match. Pictures come later:
 * withPictures loads them for the tilesets whose tiles it is given, and each entry remembers when
 * that has succeeded. Until then a TileSet found by gid has its numbers but no image.
 */
#include "engine/app/tiled_tilesets.h"

#include <algorithm>
#include <filesystem>
#include <unordered_set>

#include "engine/app/tiled_error.h"
#include "engine/app/tiled_json.h"
#include "engine/core/paths.h"
#include "engine/render/sprite.h"
#include "engine/render/tile_layer.h"

namespace engine {

namespace {
// Far more than eight looks of 32 tiles; a slip beyond this is no tileset anyone drew.
constexpr int maxTiles = 1'000'000;
constexpr int maxPixels = 100'000;
}  // namespace

std::optional<std::string> tiledFilePath(const std::string& written, const std::string& folder) {
    namespace fs = std::filesystem;
    // Seven is the length of "assets/": "../../build/assets/tiles/meadow.png" is looked up as
    // "tiles/meadow.png". When the game has no such asset, the path is still tried as a plain
    // file.
    if (auto at = written.rfind("assets/"); at != std::string::npos)
        if (auto found = findAsset(written.substr(at + 7))) return found;
    fs::path p = fs::path(written).is_absolute() ? fs::path(written) : fs::path(folder) / written;
    std::error_code ec;
    // The error_code form reports a path that cannot be examined as no file instead of throwing.
    if (fs::is_regular_file(p, ec)) return p.lexically_normal().string();
    return std::nullopt;
}

TiledTilesets::TiledTilesets(const Json& list, const std::string& mapFolder) {
    if (!list.is_array()) throw TiledError("", "\"tilesets\": expected a list, found " + jsonKind(list));
    for (std::size_t i = 0; i < list.size(); ++i) add(list[i], i, mapFolder);
}

void TiledTilesets::add(const Json& ref, std::size_t index, const std::string& mapFolder) {
    std::string where = "tileset #" + std::to_string(index);
    if (!ref.is_object()) throw TiledError(where, "expected an object, found " + jsonKind(ref));
    Entry e;
    e.set = std::make_shared<TileSet>();
    // The first gid comes from the map's own entry, even for an external tileset, since it belongs
    // to the map's numbering and not to the tileset.
    e.set->firstGid =
        static_cast<std::uint32_t>(tiledInt(ref, "firstgid", 1, static_cast<int>(TileLayer::gidBits), 0, where));
    e.folder = mapFolder;
    const Json* desc = &ref;
    // Declared outside the branch because desc may point at it until the end of the function.
    Json external;
    if (ref.contains("source")) {
        std::string source = tiledText(ref, "source", where);
        where = "tileset " + tiledQuote(source);
        if (source.ends_with(".tsx"))
            throw TiledError(
                where, "is an XML tileset: export it from Tiled as a JSON tileset (.tsj) and point the map at that");
        auto path = tiledFilePath(source, mapFolder);
        if (!path) throw TiledError(where, "file not found (it is looked up next to the map)");
        external = readTiledFile(*path, where);
        desc = &external;
        // The picture's path is relative to the tileset file, so the folder changes along with the
        // source.
        e.folder = std::filesystem::path(*path).parent_path().string();
    } else {
        where = "tileset " + tiledQuote(tiledText(ref, "name", where));
    }
    if (!desc->is_object()) throw TiledError(where, "expected a tileset object, found " + jsonKind(*desc));
    TileSet& s = *e.set;
    // Drops the leading "tileset " and keeps the rest as tiledQuote wrote it. For an external
    // tileset that is its source path, not the name inside the file.
    s.name = where.substr(std::string("tileset ").size());
    s.tileWidth = tiledInt(*desc, "tilewidth", 1, maxPixels, 0, where);
    s.tileHeight = tiledInt(*desc, "tileheight", 1, maxPixels, 0, where);
    s.tileCount = tiledInt(*desc, "tilecount", 0, maxTiles, 0, where);
    // Zero columns and an empty picture are accepted here, as a collection of images may serve
    // tile objects. readPicture refuses both once a tile layer needs the tileset.
    s.columns = tiledInt(*desc, "columns", 0, maxTiles, 0, where);
    s.margin = tiledInt(*desc, "margin", 0, maxPixels, 0, where);
    s.spacing = tiledInt(*desc, "spacing", 0, maxPixels, 0, where);
    e.picture = tiledText(*desc, "image", where);
    e.where = where;
    // Gids of two tilesets must not overlap, or a tile would belong to both.
    for (auto& other : sets_) {
        const TileSet& o = *other.set;
        // Ranges are half open: first gid 1 with 32 tiles covers 1 to 32, so the next tileset may
        // start at 33. Comparing with the earlier entries is enough, since each was compared with
        // those before it.
        bool apart = s.firstGid + static_cast<std::uint32_t>(s.tileCount) <= o.firstGid ||
                     o.firstGid + static_cast<std::uint32_t>(o.tileCount) <= s.firstGid;
        if (!apart) throw TiledError(where, "its gids overlap those of the " + other.where);
    }
    sets_.push_back(std::move(e));
}

// The pointer belongs to the entry's shared set; a caller that must outlive this object needs the
// shared pointers from withPictures.
const TileSet* TiledTilesets::find(std::uint32_t gid) const {
    gid &= TileLayer::gidBits;
    for (auto& e : sets_)
        if (e.set->has(gid)) return e.set.get();
    return nullptr;
}

void TiledTilesets::readPicture(Entry& e) {
    if (e.pictureRead) return;
    if (e.picture.empty())
        throw TiledError(
            e.where,
            "has no single picture (a collection of images): tile layers need a tileset made from one picture");
    if (e.set->columns <= 0) throw TiledError(e.where, "\"columns\": a tileset of one picture has at least one column");
    auto path = tiledFilePath(e.picture, e.folder);
    if (!path) {
        std::string shown = e.picture;
        // The message shows the asset name alone, and the shortened text doubles as the sign that
        // the picture is a build product, which adds the hint.
        if (auto at = shown.rfind("assets/"); at != std::string::npos) shown = shown.substr(at + 7);
        throw TiledError(e.where, "picture not found: " + tiledQuote(shown) +
                                      (shown != e.picture ? " (the build makes it: build the game first)" : ""));
    }
    try {
        // Fills in the shared TileSet itself, so pointers handed out earlier by find see the image
        // too.
        e.set->image = loadSprite(*path).image.get();
    } catch (const BindError& err) {
        throw TiledError(e.where, err.what());
    }
    if (std::string p = e.set->pictureProblem(); !p.empty()) throw TiledError(e.where, p);
    // Set last, so a tileset whose picture failed is not taken for a loaded one.
    e.pictureRead = true;
}

// The result is in order of first use. With tilesets covering 1 to 32 and 33 to 64, the gids 40,
// 0, 1, 41 give the second tileset, then the first.
std::vector<std::shared_ptr<const TileSet>> TiledTilesets::withPictures(const std::vector<std::uint32_t>& gids) {
    std::vector<std::shared_ptr<const TileSet>> used;
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i < gids.size(); ++i) {
        std::uint32_t gid = gids[i] & TileLayer::gidBits;
        // Zero is an empty cell. Flip bits are already off, so a tile and its mirrored copies are
        // searched for once, however many cells they fill.
        if (gid == 0 || !seen.insert(gid).second) continue;
        auto it = std::find_if(sets_.begin(), sets_.end(), [&](const Entry& e) { return e.set->has(gid); });
        if (it == sets_.end()) continue;
        readPicture(*it);
        // Different gids often share a tileset, which must be listed once.
        if (std::find(used.begin(), used.end(), it->set) == used.end()) used.push_back(it->set);
    }
    return used;
}

}  // namespace engine
