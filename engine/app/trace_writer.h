#pragma once
// The trace of a run: JSON lines of what a player would see and hear, each with the frame (from
// 0) and the game time in seconds.
//   {"frame":0,"t":0,"kind":"scene","scene":"content/scenes/smoke.json"}
//   {"frame":3,"t":0.066667,"kind":"log","text":"character status True"}
//   {"frame":9,"t":0.166667,"kind":"sound","object":"Sounds","clip":"jump","action":"play","loop":false}
//   {"frame":9,"t":0.166667,"kind":"active","object":"ExamPanel","active":true}
//   {"frame":119,"t":2,"kind":"position","object":"Box","x":0,"y":-1.5}
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;

struct TraceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TraceWriter {
public:
    // Starts listening to the log and to sounds. Throws TraceError when the file cannot be made.
    explicit TraceWriter(const std::string& path);
    ~TraceWriter();
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    // A scene load, named by its number or its path.
    void sceneLoaded(const nlohmann::json& which);
    // Reports the scene's active-flag changes from now on (a scene's own set-up is not traced).
    void watchActive(Scene& scene);
    // The world position of each named object ("x" and "y" null when there is none).
    void positions(const Scene& scene, const std::vector<std::string>& names);

private:
    void write(nlohmann::ordered_json line);

    std::ofstream out_;
    int logListener_ = 0;
    int soundListener_ = 0;
};

}  // namespace engine
