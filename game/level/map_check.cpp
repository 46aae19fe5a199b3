/*
 * Loads a content folder's level scene and reports what stops it from loading, or which chapters
 * lack a reachable end. A load failure ends the check with that single finding; after a successful
 * load the exam stations are counted and each chapter's object tree is searched for a usable
 * balloon. The scene file is also read a second time as plain JSON, only to learn which map file a
 * finding should name.
 */
#include "game/level/map_check.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "engine/app/scene_file.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/io/settings_store.h"
#include "engine/physics/box_collider2d.h"
#include "game/core/scene_numbers.h"
#include "game/exams/exams_handler.h"
#include "game/level/chapters.h"
#include "game/player/player_trigger.h"

namespace fs = std::filesystem;

namespace {

// The map each object of the scene file names, by the object's name, to say which file a
// chapter's finding is about.
std::map<std::string, std::string> mapsByObject(const std::string& scenePath) {
    std::ifstream in(scenePath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions switched off, broken JSON gives a discarded value that is not an object, so
    // the next check returns an empty table instead of throwing.
    const nlohmann::json scene = nlohmann::json::parse(text.str(), nullptr, false);
    std::map<std::string, std::string> maps;
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) return maps;
    for (const auto& o : scene["objects"])
        if (o.is_object() && o.contains("name") && o["name"].is_string() && o.contains("map") && o["map"].is_string())
            maps[o["name"].get<std::string>()] = o["map"].get<std::string>();
    return maps;
}

// Shown when the chapter is: switched on itself and under switched-on objects up to the chapter.
bool shownWith(const engine::GameObject& o, const engine::GameObject& chapter) {
    // The walk stops before the chapter itself, so a chapter that is switched off in the scene can
    // still pass; only the objects below it have to be on.
    for (const engine::GameObject* at = &o; at && at != &chapter; at = at->parent())
        if (!at->activeSelf()) return false;
    return true;
}

// The balloon is found by its name when the player touches its trigger area.
bool hasBalloon(const engine::GameObject& o, const engine::GameObject& chapter) {
    // The name alone is not enough: the object must be shown and carry an enabled trigger box, or
    // the player's touch would never reach it.
    if (o.name() == TriggerObject::levelEnd && shownWith(o, chapter))
        for (auto* area : o.getComponents<engine::BoxCollider2D>())
            if (area->isTrigger && area->enabled) return true;
    for (const engine::GameObject* c : o.children())
        if (hasBalloon(*c, chapter)) return true;
    return false;
}

// The game's own chatter while its behaviours wake is not a finding, and the check must neither
// read nor write the settings of whoever runs it.
struct QuietLoad {
    QuietLoad() {
        engine::setLogToStderr(false);
        engine::openSettings((fs::temp_directory_path() / "bilgiyolu-content-check-no-settings").string());
    }
    ~QuietLoad() { engine::setLogToStderr(true); }
    QuietLoad(const QuietLoad&) = delete;
    QuietLoad& operator=(const QuietLoad&) = delete;
};

}  // namespace

LevelMapCheck checkLevelMaps(const std::string& contentDir) {
    LevelMapCheck out;
    std::vector<std::string>& findings = out.findings;
    const std::string scenePath = contentDir + "/" + SceneNumbers::table().at(SceneNumbers::levelScene);
    // The error_code overload reports a failed lookup as false instead of throwing. A folder
    // without the scene returns with hasScene false and no findings.
    std::error_code ec;
    if (!fs::is_regular_file(scenePath, ec)) return out;
    out.hasScene = true;
    // Declared before the scene so that it is destroyed after it: the log is still quiet while the
    // scene's objects are torn down.
    QuietLoad quiet;
    engine::Scene scene;
    try {
        engine::loadSceneFile(scene, scenePath);
    } catch (const engine::SceneFileError& e) {
        findings.push_back(e.what());
        return out;
    } catch (const std::exception& e) {
        // Unlike the SceneFileError text above, which is passed on as it is, other errors get the
        // scene path put in front.
        findings.push_back(scenePath + ": " + e.what());
        return out;
    }
    // Stays true whatever the balloon search finds: a chapter without an end is a finding, not a
    // failed load.
    out.loaded = true;
    for (const auto& o : scene.objects())
        for (const ExamsHandler* exams : o->getComponents<ExamsHandler>())
            for (const engine::ObjectRef& station : exams->questionsTableList) out.stations += station ? 1 : 0;
    const auto maps = mapsByObject(scenePath);
    for (const auto& o : scene.objects())
        for (const Chapters* chapters : o->getComponents<Chapters>())
            for (std::size_t k = 0; k < chapters->chapters.size(); ++k) {
                const engine::GameObject* chapter = chapters->chapters[k].get();
                // Empty chapter entries are skipped without a finding. The chapter is passed
                // twice, as the root of the search and as the limit for the visibility walk.
                if (!chapter || hasBalloon(*chapter, *chapter)) continue;
                const auto map = maps.find(chapter->name());
                const auto mapPath = map == maps.end() ? std::nullopt : engine::findAsset(map->second);
                // Names the map file if the chapter has one that can be located, otherwise the
                // scene file. Level points count from 1, so list index 0 is reported as level
                // point 1.
                findings.push_back((mapPath ? *mapPath : scenePath) + ": chapter \"" + chapter->name() +
                                   "\" (level point " + std::to_string(k + 1) +
                                   ") has no balloon (a shown object of class \"levelEnd\"), so a child "
                                   "could never finish it");
            }
    return out;
}
