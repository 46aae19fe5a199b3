/*
 * Turns one entry of a Tiled object layer into a scene-file object. The entry's class picks the
 * prefab, its pixel geometry becomes position, scale and rotation in tile units, and its custom
 * properties are laid on top last, since they can still switch the object off. Properties that
 * point at other objects are written as reference names at once and also noted in a list shared by
 * the calls, because their target may not have been read yet. A mistake ends the reading with a
 * TiledError carrying a label of the object, so the label is built as early as its parts are
 * known.
 */
#include "engine/app/tiled_object.h"

#include <cmath>
#include <set>

#include "engine/app/tiled_error.h"
#include "engine/app/tiled_json.h"
#include "engine/core/paths.h"

namespace engine {

namespace {

constexpr double degToRad = 3.14159265358979323846 / 180;

std::string label(int id, const std::string& name, const std::string& cls) {
    std::string l = "object " + std::to_string(id) + " (";
    if (!name.empty()) l += tiledQuote(name) + ", ";
    return l + "class " + tiledQuote(cls) + ")";
}

// Tiled writes colours as #aarrggbb (or #rrggbb), scene files as #rrggbbaa.
Json colour(const std::string& text, const std::string& where, const std::string& property) {
    // The size test comes first because a lone "#" has no digits to search and would otherwise
    // pass as hex.
    bool hex = text.size() > 1 && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (text.empty() || text[0] != '#' || !hex || (text.size() != 7 && text.size() != 9))
        throw TiledError(
            where, "property " + tiledQuote(property) + ": expected a colour #aarrggbb, found " + tiledQuote(text));
    if (text.size() == 7) return text;
    // The alpha pair moves from the front to the back: "#80ff0000" becomes "#ff000080". The
    // seven-character form has no alpha and is returned as it stands.
    return "#" + text.substr(3) + text.substr(1, 2);
}

// Checks the value against the type Tiled declares for it and returns what the scene file should
// hold. Colours, files and object references are converted; the other types pass through
// unchanged. A property without a "type" counts as a string.
Json propertyValue(const Json& p, const std::string& name, const std::string& where, const TiledPlace& place,
                   std::vector<TiledObjectRef>& refs) {
    std::string type = p.contains("type") ? tiledText(p, "type", where) : "string";
    if (!p.contains("value")) throw TiledError(where, "property " + tiledQuote(name) + " has no value");
    const Json& v = p["value"];
    auto expect = [&](bool ok, const char* kind) {
        if (!ok)
            throw TiledError(where, "property " + tiledQuote(name) + ": expected " + kind + ", found " + jsonKind(v));
    };
    if (type == "string")
        expect(v.is_string(), "a text");
    else if (type == "int")
        expect(v.is_number_integer() || v.is_number_unsigned(), "a whole number");
    else if (type == "float")
        expect(v.is_number(), "a number");
    else if (type == "bool")
        expect(v.is_boolean(), "true or false");
    else if (type == "class")
        expect(v.is_object(), "the members of a class");
    else if (type == "color") {
        expect(v.is_string(), "a colour");
        return colour(v.get<std::string>(), where, name);
    } else if (type == "file") {
        expect(v.is_string(), "a file");
        // What goes into the scene object is the path that was found, not the text written in the
        // map, which may be relative to the map's folder.
        auto path = tiledFilePath(v.get<std::string>(), place.mapFolder);
        if (!path)
            throw TiledError(where,
                             "property " + tiledQuote(name) + ": file not found: " + tiledQuote(v.get<std::string>()));
        return *path;
    } else if (type == "object") {
        expect(v.is_number_integer() || v.is_number_unsigned(), "an object");
        int target = v.get<int>();
        if (target == 0) return nullptr;  // Tiled's "no object"
        // The target can stand later in the map, so nothing is looked up here. The entry keeps
        // this object's label and the property name, enough to report a bad target afterwards.
        refs.push_back({where, name, target});
        return (*place.refName)(target);
    } else {
        throw TiledError(where, "property " + tiledQuote(name) + " has the unknown type " + tiledQuote(type));
    }
    return v;
}

// tag, id, active, and "Type.field" as an override of that component of the made object.
void applyProperties(const Json& obj, Json& desc, bool& active, const std::string& where, const TiledPlace& place,
                     std::vector<TiledObjectRef>& refs) {
    if (!obj.contains("properties")) return;
    const Json& list = obj["properties"];
    if (!list.is_array()) throw TiledError(where, "\"properties\": expected a list, found " + jsonKind(list));
    // Names already met in this object. Without it the later of two equal properties would
    // silently replace the earlier.
    std::set<std::string> seen;
    for (const Json& p : list) {
        if (!p.is_object()) throw TiledError(where, "\"properties\": expected objects, found " + jsonKind(p));
        std::string name = tiledText(p, "name", where);
        if (!seen.insert(name).second) throw TiledError(where, "property " + tiledQuote(name) + " is given twice");
        Json value = propertyValue(p, name, where, place, refs);
        auto wrongKind = [&](const char* kind) {
            throw TiledError(where,
                             "property " + tiledQuote(name) + ": expected " + kind + ", found " + jsonKind(value));
        };
        if (name == "tag" || name == "id") {
            if (!value.is_string()) wrongKind("a text (a string property)");
            if (value.get<std::string>().empty()) throw TiledError(where, "property " + tiledQuote(name) + " is empty");
            desc[name] = value;
        } else if (name == "active") {
            if (!value.is_boolean()) wrongKind("true or false (a bool property)");
            // The property can switch an object off but not on: one hidden in Tiled, or in a
            // hidden layer, stays inactive even with "active" set to true.
            active = active && value.get<bool>();
        } else if (auto dot = name.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
            // The split is at the first dot, so "Body.offset.x" would set the field "offset.x" of
            // "Body". Indexing creates the nested objects on first use, which gathers several
            // fields of one type together. Names such as ".x" or "Body." have an empty half and
            // end up in the error below.
            desc["override"][name.substr(0, dot)][name.substr(dot + 1)] = value;
        } else {
            throw TiledError(
                where,
                "unknown property " + tiledQuote(name) +
                    " (an object takes \"tag\", \"id\", \"active\", and \"Type.field\" for a field of a component)");
        }
    }
}

}  // namespace

TiledPiece readTiledObject(const Json& obj, double offsetX, double offsetY, bool layerVisible, const TiledPlace& place,
                           std::vector<TiledObjectRef>& refs) {
    if (!obj.is_object()) throw TiledError("an object layer", "expected objects, found " + jsonKind(obj));
    int id = tiledInt(obj, "id", 1, 1 << 30, 0, "an object");
    std::string name = tiledText(obj, "name", "object " + std::to_string(id));
    // Tiled 1.9 writes the class as "class"; 1.8 (ours) and the versions after 1.9 as "type".
    std::string cls = tiledText(obj, "class", "object " + std::to_string(id));
    // "type" is asked for only when "class" is absent or empty, so a "class" with text wins if
    // both are there.
    if (cls.empty()) cls = tiledText(obj, "type", "object " + std::to_string(id));
    TiledPiece piece;
    piece.tiledId = id;
    piece.where = label(id, name, cls);
    // Refers into piece, so it holds for the rest of the function as long as piece.where is left
    // alone.
    const std::string& where = piece.where;
    if (cls.empty())
        throw TiledError(where,
                         "has no class: the class names the prefab it is made from (\"enemy\" for prefabs/enemy.json)");
    if (obj.contains("template"))
        throw TiledError(where, "is made from a template: detach it in Tiled (templates are not read)");
    // A shape is recognised by its key. A key holding false counts as absent; any other value,
    // such as a polygon's list of points, is refused.
    for (const char* shape : {"ellipse", "polygon", "polyline", "text", "capsule"}) {
        if (!obj.contains(shape) || (obj[shape].is_boolean() && !obj[shape].get<bool>())) continue;
        throw TiledError(where, std::string("is a") + (shape[0] == 'e' ? "n " : " ") + shape +
                                    ": objects are rectangles, points or tiles");
    }
    std::string prefab = "prefabs/" + cls + ".json";
    // Looked up now so that a misspelt class is reported with the object's label.
    if (!findAsset(prefab)) throw TiledError(where, "unknown prefab " + tiledQuote(prefab));

    double x = tiledNumber(obj, "x", 0, where) + offsetX, y = tiledNumber(obj, "y", 0, where) + offsetY;
    double w = tiledNumber(obj, "width", 0, where), h = tiledNumber(obj, "height", 0, where);
    double turn = tiledNumber(obj, "rotation", 0, where);  // degrees, clockwise on the screen
    bool point = tiledBool(obj, "point", false, where);
    // A gid makes it a tile whatever "point" says, since the tile case is tested first below.
    bool tile = obj.contains("gid");
    // The point the object is placed at, from Tiled's corner: the centre of a rectangle, the
    // bottom centre of a tile; both turn with the object about that corner.
    double dx = 0, dy = 0;
    Json desc = Json::object();
    if (tile) {
        const Json& g = obj["gid"];
        if (!g.is_number_unsigned() && !g.is_number_integer())
            throw TiledError(where, "\"gid\": expected a tile number");
        // The flip flags share the number with the tile's own bits, so the full 32 bits are let
        // through here and the flags are masked off for the zero test and the message.
        std::uint64_t gid = g.get<std::uint64_t>();
        if (gid > 0xFFFFFFFFull || !place.tilesets->find(static_cast<std::uint32_t>(gid)) ||
            (gid & TileLayer::gidBits) == 0)
            throw TiledError(
                where, "unknown gid " + std::to_string(gid & TileLayer::gidBits) + " (no tileset of the map has it)");
        // Tiled anchors a tile object at its bottom left corner, so half the width along reaches
        // the bottom centre and dy stays 0. The tile's drawn size sets no scale.
        dx = w / 2;
    } else if (!point) {
        if (!(w > 0 && h > 0)) throw TiledError(where, "is a rectangle of no size: draw it larger, or make it a point");
        dx = w / 2, dy = h / 2;
        // A rectangle's size becomes its scale in units: 64 by 32 pixels on a map of 16-pixel
        // tiles gives 4 by 2.
        desc["scale"] = {w / place.tileWidth, h / place.tileHeight};
    }
    double c = std::cos(turn * degToRad), s = std::sin(turn * degToRad);
    // Turns (dx, dy) about the corner, in pixels with y down. A 64 by 32 rectangle at (32, 32)
    // turned 90 degrees has dx 32 and dy 16, so its centre lands at about (16, 64). On a map 320
    // pixels high with 16-pixel tiles that is position (1, 16).
    double px = x + c * dx - s * dy, py = y + s * dx + c * dy;
    desc["position"] = {px / place.tileWidth, (place.mapHeightPx - py) / place.tileHeight};
    // Clockwise on a y-down screen is clockwise in the y-up world too: a negative turn about z.
    if (turn != 0) desc["rotation"] = {-turn};
    desc["prefab"] = prefab;
    if (!name.empty()) desc["name"] = name;
    bool active = layerVisible && tiledBool(obj, "visible", true, where);
    // Has to run before "active" is written, because it may clear the flag passed to it.
    applyProperties(obj, desc, active, where, place, refs);
    // Written only when false, so a shown object carries no "active" key of its own.
    if (!active) desc["active"] = false;
    piece.desc = std::move(desc);
    return piece;
}

}  // namespace engine
