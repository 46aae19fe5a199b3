#pragma once
// A headless game for one test case, driven by the same frame driver as the program
// (engine::Engine, nothing drawn): a scene from a small JSON fixture, the real physics and UI
// systems, a settings store in a temporary folder, and frames at 60 a second with scripted keys.
// Scene loads asked for by game code, HTTP replies and the quit happen as in the program. What the
// player would see and hear is read back: positions, log lines, sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/engine.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

class GameTest : public testing::Test {
protected:
    static constexpr float dt = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // A new engine on the same data folder; drawing offscreen when asked, for tests that look at
    // pixels or capture the screen.
    void startEngine(bool draw);
    // Loads tests/game/fixtures/<name> in place of the current scene.
    void load(const std::string& name);
    // The full path of a fixture, for a scene table entry.
    static std::string fixture(const std::string& name);
    void frames(int n = 1);
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Key changes take effect at the start of the next frame, as a real key would.
    void hold(engine::Key k);
    void release(engine::Key k);
    // Down in the next frame, up in the one after.
    void tap(engine::Key k);
    // A finger or the mouse pressed on the middle of a UI object and let go there, a frame each.
    void click(const std::string& name);
    // Only the press or only the release there, for a finger held across frames.
    void pointer(const std::string& name, engine::InputEvent::Kind kind);
    // The program's end: behaviours hear of the quit, then the scene is unloaded.
    void quit() { eng->quit(); }

    engine::GameObject& object(const std::string& name);
    engine::Vec3 position(const std::string& name) { return object(name).position(); }
    int logCount(const std::string& line) const { return logs->count(line); }
    // Plays of a clip ("jump", "footstep") since the last clearSounds().
    int plays(const std::string& clip) const;
    void clearSounds() { sounds.clear(); }

    std::string dataDir;
    std::unique_ptr<engine::LogCapture> logs;
    std::vector<engine::SoundEvent> sounds;
    std::unique_ptr<engine::Engine> eng;
    // The scene the engine runs now, which every load replaces; used like a pointer:
    // scene->find("Player"), *scene.
    struct CurrentScene {
        GameTest* test;
        engine::Scene& operator*() const { return test->eng->scene(); }
        engine::Scene* operator->() const { return &test->eng->scene(); }
    } scene{this};

private:
    void key(engine::Key k, bool down, double after);
    int soundListener_ = 0;
};
