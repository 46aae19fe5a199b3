#pragma once
// The running game: the platform backend, the settings store, the current scene and the frame
// driver. The program makes one; tests make one headless in-process and drive it frame by frame:
//
//   engine::Engine eng({.headless = true, .dataDir = tmp});
//   eng.loadScenePath("scenes/level.json");
//   eng.addInput("0.5 key right down\n1.5 key right up\n");
//   eng.step(120);
//   EXPECT_GT(eng.scene().find("Player")->position().x, 0);
//
// A new Engine starts like a fresh run of the program: game time, input, static fields and
// pending requests are back at their start values. Only one Engine exists at a time.
//
// Two clocks: each scene's own (Scene::clock(), what game code reads as gameTime()), which starts
// at the scene's load, and the run's, which goes on across scene loads and times scripted input
// and the trace.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/frame_pacer.h"
#include "engine/app/input_script.h"
#include "engine/app/platform_backend.h"
#include "engine/app/scene_loader.h"
#include "engine/core/image.h"
#include "engine/core/scene.h"

namespace engine {

class TraceWriter;

struct EngineOptions {
    // No window: drawing into an offscreen picture, the null audio backend, a fixed frame time.
    bool headless = false;
    // The settings store's folder; empty: the user's data folder.
    std::string dataDir;
    // Headless frame time (windowed runs use the clock).
    float frameTime = 1.0f / 60;
    // A window's frames too last `frameTime` each, whatever the clock says: a page under test,
    // whose browser paces frames unevenly, then plays a script exactly as a headless run does.
    bool fixedFrameTime = false;
    // Headless only: false skips the backend altogether (no drawing, no text pictures), for logic
    // tests that never look at pixels.
    bool draw = true;
    // Headless only: draw when a picture is taken (screenshot, certificate), not every frame.
    bool drawOnDemand = false;
    // JSON-lines trace of the run; empty: none. `watch` names the objects whose positions end it.
    std::string tracePath;
    std::vector<std::string> watch;
    // Headless: a virtual game pad (SDL's virtual joystick) that the script's pad events press,
    // so they reach the game through SDL's game controller events like a real pad's.
    bool virtualPad = false;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    // Tears down without the quit notification: call quit() for a program's orderly end.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that runs, or null.
    static Engine* current();

    // Replace the current scene now (between frames). Game code calls engine::loadScene instead,
    // which waits for the end of the frame. Throws SceneFileError; the scene is then left empty.
    void loadScene(int number);
    void loadScenePath(const std::string& path);

    // One frame: input (window events and the script), HTTP, the scene's frame steps, then a
    // requested scene load. Headless frames last `frameTime`, windowed ones the real time since
    // the last frame (at most 0.1 s, so a stall never becomes a leap); a window's frames come at
    // most as often as its display refreshes.
    void frame();
    void step(int frames);

    // Scripted input in the --input format; times count from now (the run time of this call).
    // Throws InputScriptError.
    void addInput(std::string_view script);
    void addInput(const InputScript& script);
    // Scripted events still to come.
    std::size_t pendingInput() const { return script_.pending(); }

    Scene& scene() { return *scene_; }
    // The run's clock: frames and seconds since this Engine started, across scene loads.
    const FrameClock& runClock() const { return run_; }
    // The frame a trace line belongs to: the one running, or while a scene loads, the frame that
    // will be its first (so a scene's load reads the same whether it is the first or a later one).
    std::int64_t traceFrame() const;
    // True once the window was closed or game code asked to quit.
    bool quitRequested() const;
    // The last frame drawn; empty when nothing draws.
    Image capture() const;
    // The platform layer; null when nothing draws (headless logic runs).
    PlatformBackend* backend() const { return backend_.get(); }

    // The orderly end: the watched positions go to the trace, behaviours hear of the quit, HTTP
    // requests still in flight get up to 2 s to finish (routines waiting on them resume), the
    // scene is unloaded and the backend closed. Later calls do nothing.
    void quit();

private:
    std::unique_ptr<Scene> makeScene(const std::string& name);
    void replaceScene(const SceneRequest& request);
    void drainRequests();
    void followFullscreenSetting();
    void rememberWindow();

    EngineOptions options_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<PlatformBackend> backend_;
    std::unique_ptr<Scene> scene_;
    InputScript script_;
    FrameClock run_;
    FramePacer pacer_;
    double lastClock_ = -1;
    bool loading_ = false;
    bool windowClosed_ = false;
    bool finished_ = false;
    int settingsListener_ = 0;
};

}  // namespace engine
