/*
 * Turns one orthogonal Tiled map into a flat list of pieces, each describing an object to create.
 * Map-wide settings and tilesets are read first, because the layers need them for positions and
 * pictures. A recursive walk then visits the layers in file order, passing offsets and visibility
 * down through groups and adding pieces as it goes. References between objects are checked only
 * after the walk, when every id is known. The first mistake throws, so the caller gets a complete
 * list or none.
 */
#include "engine/app/tiled_map.h"

#include <filesystem>
#include <map>
#include <set>

#include "engine/app/tiled_error.h"
#include "engine/app/tiled_json.h"
#include "engine/app/tiled_object.h"
#include "engine/app/tiled_tilesets.h"

namespace engine {

namespace {

constexpr int maxCells = 10000;  // a side of the map, in tiles
constexpr int maxTilePixels = 4096;
// Top-level layers are at depth 0, so 32 nested groups pass and a 33rd throws, which bounds the
// recursion in walk().
constexpr int maxGroupDepth = 32;  // groups in groups: far past any real map
const char* const saveAsCsv =
    "save the map as CSV, not infinite (Map > Map Properties: Tile Layer Format CSV, Infinite off)";

// Serves a single read(): the pieces are moved out at its end, while the ids, references and layer
// count stay filled. It keeps a reference to the caller's refName, which must outlive it.
class MapReader {
public:
    MapReader(const std::string& path, const TiledRefName& refName) : refName_(refName) {
        folder_ = std::filesystem::path(path).parent_path().string();
        root_ = readTiledFile(path, "");
    }

    std::vector<TiledPiece> read() {
        const Json& m = root_;
        if (!m.is_object()) throw TiledError("", "expected a Tiled map, found " + jsonKind(m));
        // "type" may be absent, but when present it must be "map", which catches a tileset file
        // given by mistake.
        if (m.contains("type") && m["type"] != "map")
            throw TiledError("", "is not a Tiled map (\"type\" is not \"map\")");
        std::string orientation = tiledText(m, "orientation", "");
        if (orientation != "orthogonal")
            throw TiledError(
                "", "the map is " + (orientation.empty() ? std::string("of no orientation") : tiledQuote(orientation)) +
                        ": only orthogonal maps are read");
        if (tiledBool(m, "infinite", false, "")) throw TiledError("", std::string("the map is infinite: ") + saveAsCsv);
        width_ = tiledInt(m, "width", 1, maxCells, 0, "");
        height_ = tiledInt(m, "height", 1, maxCells, 0, "");
        place_.tileWidth = tiledInt(m, "tilewidth", 1, maxTilePixels, 0, "");
        place_.tileHeight = tiledInt(m, "tileheight", 1, maxTilePixels, 0, "");
        // Tiled measures y downwards from the top edge; this height is what tiles() subtracts from
        // to get a y that grows upwards.
        place_.mapHeightPx = static_cast<double>(height_) * place_.tileHeight;
        place_.mapFolder = folder_;
        place_.refName = &refName_;
        if (m.contains("properties") && !m["properties"].empty())
            throw TiledError(
                "", "the map has custom properties: nothing reads them (give properties to objects or layers)");
        // Must exist before the walk: place_ only borrows the pointer, and tiles() asks the same
        // object for its pictures. A map without "tilesets" gets an empty list.
        tilesets_ = std::make_unique<TiledTilesets>(m.contains("tilesets") ? m["tilesets"] : Json::array(), folder_);
        place_.tilesets = tilesets_.get();
        if (!m.contains("layers") || !m["layers"].is_array())
            throw TiledError("", "\"layers\": expected a list of layers");
        walk(m["layers"], 0, 0, true, 0);
        // An object may refer to one in a later layer, so a target can't be judged while the walk
        // is still running.
        for (auto& r : refs_)
            if (!ids_.count(r.target))
                throw TiledError(r.where, "property " + tiledQuote(r.property) + ": no object " +
                                              std::to_string(r.target) + " in this map");
        return std::move(pieces_);
    }

private:
    // Offsets add up and visibility is ANDed on the way down: a layer at offsetx 8 in a group at
    // 16 ends up at 24, and a hidden group hides everything inside it.
    void walk(const Json& layers, double offsetX, double offsetY, bool visible, int depth) {
        if (depth > maxGroupDepth)
            throw TiledError("", "groups nested more than " + std::to_string(maxGroupDepth) + " deep");
        if (!layers.is_array())
            throw TiledError("", "\"layers\": expected a list of layers, found " + jsonKind(layers));
        for (const Json& layer : layers) {
            if (!layer.is_object())
                throw TiledError("", "\"layers\": expected layer objects, found " + jsonKind(layer));
            // The last argument is the place named in errors, not a default, so a layer without a
            // name gets an empty one.
            std::string name = tiledText(layer, "name", "a layer");
            std::string where = "layer " + tiledQuote(name);
            std::string type = tiledText(layer, "type", where);
            double ox = offsetX + tiledNumber(layer, "offsetx", 0, where);
            double oy = offsetY + tiledNumber(layer, "offsety", 0, where);
            bool shown = visible && tiledBool(layer, "visible", true, where);
            // Tested before the type, so a group with a parallax factor is refused too.
            if (tiledNumber(layer, "parallaxx", 1, where) != 1 || tiledNumber(layer, "parallaxy", 1, where) != 1)
                throw TiledError(where, "has a parallax factor: layers move with the map (set the factors to 1)");
            if (type == "group") {
                noProperties(layer, where);
                walk(layer.contains("layers") ? layer["layers"] : Json::array(), ox, oy, shown, depth + 1);
            } else if (type == "objectgroup") {
                noProperties(layer, where);
                objects(layer, ox, oy, shown, where);
            } else if (type == "tilelayer") {
                tiles(layer, name, ox, oy, shown, where);
            } else {
                throw TiledError(
                    where, "is " + (type.empty() ? std::string("of no type") : "an " + tiledQuote(type) + " layer") +
                               ": tile layers, object layers and groups are read");
            }
        }
    }

    static void noProperties(const Json& layer, const std::string& where) {
        if (layer.contains("properties") && !layer["properties"].empty())
            throw TiledError(where, "has custom properties: only tile layers take one (\"sortingOrder\")");
    }

    void objects(const Json& layer, double ox, double oy, bool shown, const std::string& where) {
        if (!layer.contains("objects")) return;
        const Json& list = layer["objects"];
        if (!list.is_array()) throw TiledError(where, "\"objects\": expected a list, found " + jsonKind(list));
        for (const Json& obj : list) {
            TiledPiece piece = readTiledObject(obj, ox, oy, shown, place_, refs_);
            // ids_ spans the whole map, not one layer, since references name their target by id
            // alone.
            if (!ids_.insert(piece.tiledId).second)
                throw TiledError(piece.where, "another object of the map has the id " + std::to_string(piece.tiledId));
            pieces_.push_back(std::move(piece));
        }
    }

    int sortingOrder(const Json& layer, const std::string& where) {
        // Without a property the first tile layer gets -30, the second -29. Layers with their own
        // order or hidden ones still count, so if the second sets 5, the third gets -28.
        int order = -30 + tileLayers_;  // behind the player, in the map's order
        if (!layer.contains("properties")) return order;
        const Json& list = layer["properties"];
        if (!list.is_array()) throw TiledError(where, "\"properties\": expected a list, found " + jsonKind(list));
        for (const Json& p : list) {
            std::string name = p.is_object() ? tiledText(p, "name", where) : "";
            if (name != "sortingOrder")
                throw TiledError(where,
                                 "unknown property " + tiledQuote(name) + " (a tile layer takes \"sortingOrder\")");
            // Stricter than tiledInt, which would take 5.0: only a true integer passes here.
            if (!p.contains("value") || !(p["value"].is_number_integer() || p["value"].is_number_unsigned()))
                throw TiledError(where, "property \"sortingOrder\": expected a whole number (an int property)");
            order = tiledInt(p, "value", -1000000, 1000000, 0, where);
        }
        return order;
    }

    void tiles(const Json& layer, const std::string& name, double ox, double oy, bool shown, const std::string& where) {
        if (layer.contains("chunks"))
            throw TiledError(where, std::string("is saved in chunks of an infinite map: ") + saveAsCsv);
        std::string encoding = tiledText(layer, "encoding", where);
        std::string compression = tiledText(layer, "compression", where);
        // An absent encoding counts as CSV, but any compression is refused, because the tiles are
        // read below as a plain JSON list.
        if ((!encoding.empty() && encoding != "csv") || !compression.empty())
            throw TiledError(where, "is saved as " + (encoding.empty() ? std::string("csv") : encoding) +
                                        (compression.empty() ? "" : " (" + compression + ")") + ": " + saveAsCsv);
        auto grid = std::make_shared<TileGrid>();
        grid->width = tiledInt(layer, "width", 1, maxCells, 0, where);
        grid->height = tiledInt(layer, "height", 1, maxCells, 0, where);
        grid->cellWidth = place_.tileWidth;
        grid->cellHeight = place_.tileHeight;
        if (!layer.contains("data") || !layer["data"].is_array())
            throw TiledError(where, "\"data\": expected the list of tiles (saved as CSV)");
        const Json& data = layer["data"];
        grid->gids.reserve(data.size());
        for (const Json& g : data) {
            // The kind and sign are tested first: get() on a text would throw nlohmann's own error
            // instead of a TiledError, and a negative number would wrap to a huge unsigned one.
            // The full 32 bits are allowed because Tiled keeps flip flags in the top bits.
            if (!(g.is_number_unsigned() || (g.is_number_integer() && g.get<std::int64_t>() >= 0)) ||
                g.get<std::uint64_t>() > 0xFFFFFFFFull)
                throw TiledError(where, "\"data\": expected tile numbers, found " + g.dump());
            grid->gids.push_back(static_cast<std::uint32_t>(g.get<std::uint64_t>()));
        }
        grid->tileSets = tilesets_->withPictures(grid->gids);
        // Runs once size, tiles and tilesets are all filled in; an empty text means no problem was
        // found.
        if (std::string p = tileGridProblem(*grid); !p.empty()) throw TiledError(where, p);
        int order = sortingOrder(layer, where);
        // Raised after sortingOrder() has used the old value, so counting starts at 0.
        ++tileLayers_;
        double opacity = tiledNumber(layer, "opacity", 1, where);
        if (opacity < 0 || opacity > 1) throw TiledError(where, "\"opacity\": expected a number from 0 to 1");
        Json colour = {1, 1, 1, opacity};
        if (std::string tint = tiledText(layer, "tintcolor", where); !tint.empty()) {
            // #rrggbb or #aarrggbb, as Tiled writes it
            bool ok = tint[0] == '#' && (tint.size() == 7 || tint.size() == 9) &&
                      tint.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (!ok) throw TiledError(where, "\"tintcolor\": expected #rrggbb or #aarrggbb, found " + tiledQuote(tint));
            // In the long form alpha comes first, so the colours start at index 3. With
            // "#80ff0000" and opacity 0.5, red is 1, green and blue are 0, and alpha is 0.5 *
            // 128/255, about 0.25.
            std::size_t at = tint.size() == 9 ? 3 : 1;
            auto byte = [&](std::size_t i) { return std::stoi(tint.substr(i, 2), nullptr, 16) / 255.0; };
            colour = {byte(at), byte(at + 2), byte(at + 4), opacity * (tint.size() == 9 ? byte(1) : 1.0)};
        }
        TiledPiece piece;
        piece.where = where;
        piece.grid = grid;
        // The grid's bottom-left corner, which is where the object stands.
        double bottom = oy + static_cast<double>(grid->height) * place_.tileHeight;
        // Pixels become tile units with y upwards. With 16-pixel tiles, map and layer both 10
        // tiles high and offsets of 32 and 16, bottom is 176 and the position is (2, -1): two
        // tiles right, one down.
        piece.desc = {
            {"name", name},
            {"position", {ox / place_.tileWidth, (place_.mapHeightPx - bottom) / place_.tileHeight}},
            {"components", Json::array({{{"type", "TileLayer"}, {"sortingOrder", order}, {"color", colour}}})}};
        // A hidden layer is still fully checked and still yields a piece, only an inactive one.
        if (!shown) piece.desc["active"] = false;
        pieces_.push_back(std::move(piece));
    }

    const TiledRefName& refName_;
    std::string folder_;
    Json root_;
    int width_ = 0, height_ = 0;
    int tileLayers_ = 0;
    // Lent to readTiledObject for each object; its pointers lead to refName_ and tilesets_, so
    // both must stay alive during the walk.
    TiledPlace place_;
    std::unique_ptr<TiledTilesets> tilesets_;
    std::vector<TiledPiece> pieces_;
    std::vector<TiledObjectRef> refs_;
    std::set<int> ids_;
};

}  // namespace

std::vector<TiledPiece> readTiledMap(const std::string& path, const TiledRefName& refName) {
    return MapReader(path, refName).read();
}

}  // namespace engine
