#pragma once
// What game code asks of the running program: another scene, or the end. Requests are taken by
// the frame driver at the end of the frame, so everything of the current frame runs to its end
// in the old scene first.
#include <map>
#include <optional>
#include <string>

namespace engine {

struct SceneRequest {
    // By number (see setSceneTable), or -1 when a file was named.
    int number = -1;
    std::string path;

    friend bool operator==(const SceneRequest&, const SceneRequest&) = default;
};

// The game's scene numbers and their files ({0, "scenes/menu.json"}, ...), set by the program at
// its start; a test can point a number at a fixture. Empty until then. Scene loads, not resets
// of statics, leave it alone.
using SceneTable = std::map<int, std::string>;
void setSceneTable(SceneTable table);
const SceneTable& sceneTable();

// The scene with this number replaces the current one at the end of the frame; the last request
// of a frame wins.
void loadScene(int number);
// The same for any scene file ("scenes/smoke.json", looked up like every asset).
void loadScenePath(const std::string& path);

// The scene file of a scene number in the table; nothing for an unknown number.
std::optional<std::string> sceneFileFor(int number);

// The request waiting for the end of this frame, if any; take clears it.
std::optional<SceneRequest> pendingSceneRequest();
std::optional<SceneRequest> takeSceneRequest();

// Ends the program after the current frame.
void requestQuit();
bool quitRequested();
// Forgets both kinds of request (a new run, a test).
void clearRequests();

}  // namespace engine
