/*
 * Keeps the scene table and the waiting requests in function-local statics, which are built on
 * first use, whatever the order of static initialisation. loadScene and loadScenePath overwrite
 * one slot and takeSceneRequest empties it, while the quit flag stays set until clearRequests.
 */
#include "engine/app/scene_loader.h"

#include "engine/core/statics.h"

namespace engine {

namespace {
struct Requests {
    std::optional<SceneRequest> scene;
    bool quit = false;
};
Requests& requests() {
    static Requests r;
    return r;
}
// A test that asked for a scene must not leave the request to the next one.
const StaticReset reset{[] { clearRequests(); }};

SceneTable& table() {
    static SceneTable t;
    return t;
}
}  // namespace

void setSceneTable(SceneTable t) { table() = std::move(t); }
const SceneTable& sceneTable() { return table(); }

// The path is looked up now, so a later setSceneTable does not change a waiting request. An
// unknown number still makes a request, with an empty path.
void loadScene(int number) { requests().scene = SceneRequest{number, sceneFileFor(number).value_or("")}; }

void loadScenePath(const std::string& path) { requests().scene = SceneRequest{-1, path}; }

std::optional<std::string> sceneFileFor(int number) {
    auto it = table().find(number);
    if (it == table().end()) return std::nullopt;
    return it->second;
}

std::optional<SceneRequest> pendingSceneRequest() { return requests().scene; }

std::optional<SceneRequest> takeSceneRequest() {
    auto r = requests().scene;
    requests().scene.reset();
    return r;
}

void requestQuit() { requests().quit = true; }
bool quitRequested() { return requests().quit; }

void clearRequests() { requests() = Requests{}; }

}  // namespace engine
