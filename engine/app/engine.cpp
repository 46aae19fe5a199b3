#include "engine/app/engine.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/app/engine_types.h"
#include "engine/app/platform_backend.h"
#include "engine/app/scene_file.h"
#include "engine/app/trace_writer.h"
#include "engine/app/window_memory.h"
#include "engine/core/input.h"
#include "engine/core/paths.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/io/http_client.h"
#include "engine/io/settings_store.h"
#include "engine/physics/physics_world.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
Engine* running = nullptr;
// A stalled window (dragged, debugger) must not turn into one giant physics leap.
constexpr double longestFrame = 0.1;
// The score upload of the quit may go to a slow server; a player closing the game waits no longer.
constexpr double quitDrainLimit = 2.0;
// The quit's waits are short so a reply is seen soon after it arrives.
constexpr double quitWaitStep = 0.05;

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (running) throw std::logic_error("only one Engine can run at a time");
    registerEngineTypes();
    resetTime();
    input().clear();
    clearRequests();
    resetStatics();
    if (!options_.tracePath.empty()) trace_ = std::make_unique<TraceWriter>(options_.tracePath);
    SettingsStore& store = openSettings(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);
    if (!options_.headless || options_.draw || options_.virtualPad) {
        backend_ = std::make_unique<PlatformBackend>();
        backend_->open(options_.headless, storedWindowPlace(store), storedFullscreen(store));
        if (options_.virtualPad) {
            backend_->attachVirtualPad();
            script_.padSink = [this](const InputEvent& e) {
                if (e.kind == InputEvent::Kind::padStick)
                    backend_->setVirtualPadStick(e.point);
                else
                    backend_->setVirtualPadButton(e.button, e.kind == InputEvent::Kind::padDown);
            };
        }
    }
    followFullscreenSetting();
    setDrawOnDemand(options_.headless && options_.drawOnDemand);
    scene_ = makeScene("");
    running = this;
}

Engine::~Engine() {
    removeSettingsListener(settingsListener_);
    rememberWindow();
    scene_.reset();
    backend_.reset();
    trace_.reset();
    setDrawOnDemand(false);
    running = nullptr;
}

Engine* Engine::current() { return running; }

void Engine::followFullscreenSetting() {
    // F11 and the game's settings panel both write the setting; the window follows the setting.
    settingsListener_ = addSettingsListener([this](const std::string& key, const SettingValue& value) {
        if (key != windowKeys::fullscreen || !backend_) return;
        if (auto* on = std::get_if<std::int32_t>(&value)) backend_->setFullscreen(*on != 0);
    });
}

void Engine::rememberWindow() {
    if (!backend_) return;
    if (auto place = backend_->windowedPlace()) rememberWindowPlace(settings(), *place);
}

std::unique_ptr<Scene> Engine::makeScene(const std::string& name) {
    auto s = std::make_unique<Scene>(name);
    s->addSystem(std::make_unique<PhysicsWorld>(*s));
    s->addSystem(std::make_unique<UiSystem>(*s));
    s->addSystem(std::make_unique<RenderSystem>(*s));
    setCurrentScene(s.get());
    return s;
}

void Engine::loadScene(int number) { replaceScene({number, sceneFileFor(number).value_or("")}); }

void Engine::loadScenePath(const std::string& path) { replaceScene({-1, path}); }

void Engine::replaceScene(const SceneRequest& request) {
    std::string path;
    nlohmann::json which;
    if (request.number >= 0 || request.path.empty()) {
        auto file = sceneFileFor(request.number);
        if (!file) throw SceneFileError("there is no scene number " + std::to_string(request.number));
        path = *file;
        which = request.number;
    } else {
        path = request.path;
        which = request.path;
    }
    struct Loading {
        bool& flag;
        explicit Loading(bool& f) : flag(f) { flag = true; }
        ~Loading() { flag = false; }
    } loading(loading_);
    // The old scene goes first: its routines end and its behaviours let go of their instances
    // before the new ones claim them.
    scene_.reset();
    scene_ = makeScene(path);
    if (trace_) trace_->sceneLoaded(which);
    std::optional<std::string> found = findAsset(path);
    if (!found) throw SceneFileError(path + ": no such scene file");
    loadSceneFile(*scene_, *found);
    if (trace_) trace_->watchActive(*scene_);
}

void Engine::frame() {
    if (finished_) return;
    float dt = options_.frameTime;
    if (!options_.headless && !options_.fixedFrameTime) {
        double now = PlatformBackend::seconds();
        dt = lastClock_ < 0 ? 1.0f / 60 : static_cast<float>(std::clamp(now - lastClock_, 0.0, longestFrame));
        lastClock_ = now;
    }
    run_.advance(dt);
    Input& in = input();
    in.beginFrame();
    if (backend_ && backend_->pollEvents(in)) windowClosed_ = true;
    // The frame about to run ends at this run time; every event due by then belongs to it.
    script_.feed(in, run_.time());
    // What the script pressed on the virtual pad comes back through SDL in this same frame.
    if (backend_ && backend_->hasVirtualPad() && backend_->pollEvents(in)) windowClosed_ = true;
    if (in.getKeyDown(Key::f11)) settings().setInt(windowKeys::fullscreen, storedFullscreen(settings()) ? 0 : 1);
    http().poll();
    scene_->frame(dt);
    if (auto request = takeSceneRequest()) replaceScene(*request);
    if (!options_.headless && backend_) {
        double wait = pacer_.delay(PlatformBackend::seconds(), backend_->refreshRate());
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    } else if (options_.drawOnDemand && http().inFlight() > 0) {
        // A headless frame that draws nothing takes next to no time, so a request would see
        // seconds of game time (and the game's own waits for it run out) before any server
        // could answer: while one is out, the game runs no faster than a player's would.
        std::this_thread::sleep_for(std::chrono::duration<double>(options_.frameTime));
    }
}

void Engine::step(int frames) {
    for (int i = 0; i < frames; ++i) frame();
}

void Engine::addInput(std::string_view script) { addInput(InputScript::parse(std::string(script), "input")); }

void Engine::addInput(const InputScript& script) { script_.merge(script, run_.time()); }

bool Engine::quitRequested() const { return windowClosed_ || engine::quitRequested(); }

Image Engine::capture() const { return captureScreen(); }

std::int64_t Engine::traceFrame() const {
    if (loading_) return run_.frameIndex() + 1;
    return std::max<std::int64_t>(run_.frameIndex(), 0);
}

void Engine::quit() {
    if (finished_) return;
    finished_ = true;
    if (trace_) trace_->positions(*scene_, options_.watch);
    scene_->notifyQuit();
    drainRequests();
    scene_->unload();
    rememberWindow();
    if (backend_) backend_->close();
}

void Engine::drainRequests() {
    // No more frames run, but what onApplicationQuit sent (the last score) must still leave, and
    // a routine waiting for its reply must still see it. Only routines run here, on a scene
    // clock that follows real time, until nothing is in flight or the limit is reached; what is
    // left then is given up.
    if (http().inFlight() == 0) return;
    const double start = steadySeconds();
    double last = start;
    for (;;) {
        double now = steadySeconds();
        scene_->advanceClock(static_cast<float>(std::clamp(now - last, 0.0, longestFrame)));
        last = now;
        http().poll();
        scene_->stepRoutines();
        double left = quitDrainLimit - (steadySeconds() - start);
        if (http().inFlight() == 0 || left <= 0) break;
        http().waitForActivity(std::min(left, quitWaitStep));
    }
    http().abandonAll();
}

}  // namespace engine
