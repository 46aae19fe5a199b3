/*
 * Loads a Tiled file as JSON and takes typed values out of it, turning wrong content into a
 * TiledError that carries the caller's `where`. The value readers share one pattern: a key left
 * out gives a fallback, while a key with the wrong kind of value is an error and never falls back.
 * They hold no state, so they can be called in any order.
 */
#include "engine/app/tiled_json.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/app/scene_file.h"
#include "engine/app/tiled_error.h"
#include "engine/core/scene_file_json.h"

namespace engine {

std::string tiledQuote(const std::string& s) { return "\"" + s + "\""; }

Json readTiledFile(const std::string& path, const std::string& where) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TiledError(where, "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw TiledError(where, "cannot be read");
    try {
        return parseSceneJson(text.str(), "");
    } catch (const SceneFileError& e) {
        // The message starts with the (empty) file name and its colon.
        std::string m = e.what();
        // Only a leading ": " is cut, so ": bad value" becomes "bad value"; the caller adds the
        // file's name later.
        throw TiledError(where, m.rfind(": ", 0) == 0 ? m.substr(2) : m);
    }
}

int tiledInt(const Json& obj, const char* key, int min, int max, int fallback, const std::string& where) {
    if (!obj.contains(key)) {
        // A fallback below min marks the key as required: min 1 with fallback 0 throws when the
        // key is absent.
        if (fallback < min) throw TiledError(where, tiledQuote(key) + " is missing");
        return fallback;
    }
    const Json& v = obj[key];
    if (!v.is_number_integer() && !v.is_number_unsigned()) {
        // Tiled writes some whole numbers as 72.0 after a round trip through other tools.
        if (!(v.is_number_float() && std::floor(v.get<double>()) == v.get<double>()))
            throw TiledError(where, tiledQuote(key) + ": expected a whole number, found " + jsonKind(v));
    }
    double d = v.get<double>();
    // Checked before the cast, because converting a double outside int's range is undefined.
    if (d < min || d > max)
        throw TiledError(where, tiledQuote(key) + ": expected a whole number from " + std::to_string(min) + " to " +
                                    std::to_string(max) + ", found " + v.dump());
    return static_cast<int>(d);
}

double tiledNumber(const Json& obj, const char* key, double fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const Json& v = obj[key];
    if (!v.is_number()) throw TiledError(where, tiledQuote(key) + ": expected a number, found " + jsonKind(v));
    double d = v.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e9)
        throw TiledError(where, tiledQuote(key) + ": the number " + v.dump() + " is out of range");
    return d;
}

bool tiledBool(const Json& obj, const char* key, bool fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const Json& v = obj[key];
    if (!v.is_boolean()) throw TiledError(where, tiledQuote(key) + ": expected true or false, found " + jsonKind(v));
    return v.get<bool>();
}

std::string tiledText(const Json& obj, const char* key, const std::string& where) {
    // Callers can't tell a missing key from an empty text.
    if (!obj.contains(key)) return "";
    const Json& v = obj[key];
    if (!v.is_string()) throw TiledError(where, tiledQuote(key) + ": expected a text, found " + jsonKind(v));
    return v.get<std::string>();
}

}  // namespace engine
