/*
 * Counts the exam stations of the level scene by reading its JSON and that of each map it names,
 * walking nested layers on the way. Unreadable or oddly shaped data adds nothing to the count
 * instead of stopping it.
 */
#include "game/exams/exam_stations.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

using Json = nlohmann::json;

constexpr const char* stationPrefab = "prefabs/examStation.json";
constexpr const char* stationClass = "examStation";

// A file that can't be opened gives a JSON null, and bad syntax a discarded value, as exceptions
// are switched off; neither passes the is_object and is_array tests of the callers.
Json readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::ostringstream text;
    text << in.rdbuf();
    return Json::parse(text.str(), nullptr, false);
}

std::string textOr(const Json& j, const char* key) {
    if (j.is_object() && j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
    return "";
}

// Returns a reference into j, or to a static null if the key is absent, so j must outlive its use.
const Json& member(const Json& j, const char* key) {
    static const Json none;
    if (j.is_object() && j.contains(key)) return j[key];
    return none;
}

// Object layers may sit inside group layers, to any depth.
int stationsInLayers(const Json& layers) {
    int n = 0;
    if (!layers.is_array()) return 0;
    for (const Json& layer : layers) {
        if (!layer.is_object()) continue;
        n += stationsInLayers(member(layer, "layers"));
        const Json& objects = member(layer, "objects");
        if (!objects.is_array()) continue;
        for (const Json& o : objects) {
            std::string cls = textOr(o, "class");
            // The class name may stand under either key; "type" is read only when "class" is
            // missing or empty.
            if (cls.empty()) cls = textOr(o, "type");
            if (cls == stationClass) ++n;
        }
    }
    return n;
}

}  // namespace

int countExamStations(const std::string& contentDir) {
    const Json scene = readJson(contentDir + "/scenes/level.json");
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return 0;
    int n = 0;
    for (const Json& o : scene["objects"]) {
        if (textOr(o, "prefab") == stationPrefab) ++n;
        const std::string map = textOr(o, "map");
        if (!map.empty()) n += stationsInLayers(member(readJson(contentDir + "/" + map), "layers"));
    }
    return n;
}
