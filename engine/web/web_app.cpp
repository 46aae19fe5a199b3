#include "engine/web/web_app.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "engine/app/app_options.h"
#include "engine/app/engine.h"
#include "engine/app/server_url.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/io/web/local_storage_settings.h"
#include "engine/io/web/web_js.h"
#include "engine/render/render_system.h"
#include "engine/web/page_query.h"

// The test mode's hold: a driver asks Module.bilgiyoluRunTo(n) and gets a promise that is kept
// once frame n has run; the page then runs no further frame until it is asked again, so what
// the driver does meanwhile (real key and touch events through the page's own handlers) reaches
// frame n + 1, exactly as a desktop input script's event reaches the frame it is due in.
// The page starts held before its first frame. A stopped game breaks the promise.
// (JavaScript inside: kept as written.)
// clang-format off
EM_JS(void, bilgiyolu_test_mode_start, (const char* tracePath), {
    var hold = {target: 0, frames: 0, waiting: null, stopped: null};
    Module["bilgiyoluTest"] = hold;
    Module["bilgiyoluRunTo"] = function(n) {
        return new Promise(function(resolve, reject) {
            if (hold.stopped) return reject(new Error(hold.stopped));
            if (n < hold.frames) return reject(new Error("frame " + n + " has run already (at " + hold.frames + ")"));
            if (hold.waiting) return reject(new Error("a run to frame " + hold.target + " is still going"));
            hold.target = n;
            if (n === hold.frames) return resolve(n);
            hold.waiting = {resolve: resolve, reject: reject};
        });
    };
    var trace = UTF8ToString(tracePath);
    Module["bilgiyoluTrace"] = function() {
        try {
            return FS.readFile(trace, {encoding: "utf8"});
        } catch (e) {
            return "";
        }
    };
});
// The page's query (location.search), malloc'd.
EM_JS(char*, bilgiyolu_page_search, (), {
    var s = window.location.search || "";
    var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
    if (p) stringToUTF8(s, p, n);
    return p;
});
// The frame the driver asked the page to run to.
EM_JS(int, bilgiyolu_test_target, (), { return Module["bilgiyoluTest"].target; });
EM_JS(void, bilgiyolu_test_frame_done, (int frames), {
    var hold = Module["bilgiyoluTest"];
    hold.frames = frames;
    if (hold.waiting && frames >= hold.target) {
        var w = hold.waiting;
        hold.waiting = null;
        w.resolve(frames);
    }
});
EM_JS(void, bilgiyolu_test_stopped, (const char* why), {
    var hold = Module["bilgiyoluTest"];
    hold.stopped = UTF8ToString(why);
    if (hold.waiting) hold.waiting.reject(new Error(hold.stopped));
    hold.waiting = null;
});
// clang-format on

namespace engine {

namespace {

// Where the test mode's trace goes, in the page's memory file system.
constexpr const char* testTracePath = "/tmp/bilgiyolu-trace.jsonl";

struct Page {
    Engine* engine = nullptr;
    int frames = 0;
    bool held = false;      // the test mode: frames run only as far as the driver asks
    bool drawHeld = false;  // ... and only the frames it stops at are drawn
};

void frame(void* arg) {
    auto* page = static_cast<Page*>(arg);
    if (page->held && page->frames >= bilgiyolu_test_target()) return;
    try {
        page->engine->frame();
    } catch (const std::exception& e) {
        // What a desktop run would say on its terminal goes to the browser's console, and the
        // game stops rather than run on in a broken state.
        log(std::string("the game stopped: ") + e.what());
        if (page->held) bilgiyolu_test_stopped(e.what());
        emscripten_cancel_main_loop();
        return;
    }
    bilgiyolu_frame_drawn(++page->frames);
    if (!page->held) return;
    // The frame the driver stops at is drawn, so what it sees (and its pictures) is this frame.
    if (page->drawHeld && page->frames >= bilgiyolu_test_target())
        if (auto* drawing = page->engine->scene().system<RenderSystem>()) drawing->drawNow();
    bilgiyolu_test_frame_done(page->frames);
}

// The test mode's flags, read as the desktop program reads its command line; only the ones that
// mean something in a page are taken, and the others are refused so a test never believes it
// set something the page did not do. The trace is always written, to the page's own file
// unless the address names one.
AppOptions testOptions(const PageQuery& query) {
    std::vector<std::string> args = query.args;
    bool traced = false;
    for (const std::string& a : args) traced = traced || a == "--trace" || a.rfind("--trace=", 0) == 0;
    if (!traced) args.insert(args.end(), {"--trace", testTracePath});
    AppOptions o = parseAppOptions(args);
    if (o.headless || o.frames || o.frameTime || !o.screenshot.empty() || !o.sceneFile.empty() || !o.server.empty() ||
        o.virtualPad || !o.inputFile.empty() || !o.logFile.empty() || !o.dataDir.empty() || o.help)
        throw UsageError("a page takes only scene, seed, set, touch, trace, watch and verbose");
    return o;
}

// The web service is the page's own origin: the server that serves the page answers the game.
std::string pageOrigin() {
    char* origin = bilgiyolu_origin();
    std::string url = origin ? origin : "";
    std::free(origin);
    return url;
}

}  // namespace

// For the page and its browser tests: where a scene object is, as JSON text
// ({"found":true,"active":true,"x":..,"y":..}), so a test can check what play did without
// reading pixels. The text lives until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* bilgiyolu_object(const char* name) {
    static std::string out;
    Engine* eng = Engine::current();
    GameObject* o = eng ? eng->scene().findAny(name) : nullptr;
    if (!o) return (out = "{\"found\":false}").c_str();
    Vec3 p = o->position();
    out = std::string("{\"found\":true,\"active\":") + (o->activeInHierarchy() ? "true" : "false") +
          ",\"x\":" + std::to_string(p.x) + ",\"y\":" + std::to_string(p.y) + "}";
    return out.c_str();
}

int runWebApp() {
    // The log is the browser's console.
    setLogToStderr(true);
    const std::string dataDir = defaultDataDir();
    LocalStorageSettings::restore(dataDir);
    static LocalStorageSettings keepInStorage;
    setServerUrl(pageOrigin());

    static Page page;
    try {
        // A player's address is never read as flags: whatever else it carries (a link's
        // tracking parameters, a broken escape) cannot stop the game.
        PageQuery query;
        if (bilgiyolu_query_flag("step") >= 0) {
            char* search = bilgiyolu_page_search();
            std::string text = search ? search : "";
            std::free(search);
            query = parsePageQuery(text);
        }
        EngineOptions options;
        options.dataDir = dataDir;
        int scene = -1;
        if (query.fixedStep) {
            const AppOptions o = testOptions(query);
            setTouchMode(bilgiyolu_touch_device() != 0 || o.touch);
            if (o.seed) seedRandom(*o.seed);
            // As the desktop puts them in place: before the store opens, as an earlier run's.
            if (!o.presets.empty()) {
                SettingsStore presets(dataDir);
                applyPresets(o, presets);
            }
            options.fixedFrameTime = true;
            options.tracePath = o.traceFile;
            options.watch = o.watch;
            scene = o.scene;
            page.held = true;
            page.drawHeld = query.drawHeld;
            bilgiyolu_test_mode_start(options.tracePath.c_str());
        } else {
            setTouchMode(bilgiyolu_touch_device() != 0 || bilgiyolu_query_flag("touch") > 0);
            if (int seed = bilgiyolu_query_flag("seed"); seed >= 0) seedRandom(static_cast<std::uint64_t>(seed));
            scene = bilgiyolu_query_flag("scene");
        }
        page.engine = new Engine(options);  // lives as long as the page
        setDrawOnDemand(page.drawHeld);
        page.engine->loadScene(scene >= 0 ? scene : 0);
    } catch (const std::exception& e) {
        log(std::string("the game cannot start: ") + e.what());
        return 1;
    }
    emscripten_set_main_loop_arg(frame, &page, 0, false);
    // Under test a frame is 1/60 s of game time however long it takes: nothing is gained by
    // waiting for the display, and a test runs as fast as the browser draws.
    if (page.held) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

}  // namespace engine
