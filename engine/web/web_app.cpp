#include "engine/web/web_app.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/app/engine.h"
#include "engine/app/server_url.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/web/local_storage_settings.h"
#include "engine/web/web_js.h"

namespace engine {

namespace {

struct Page {
    Engine* engine = nullptr;
    int frames = 0;
};

void frame(void* arg) {
    auto* page = static_cast<Page*>(arg);
    try {
        page->engine->frame();
    } catch (const std::exception& e) {
        // What a desktop run would say on its terminal goes to the browser's console, and the
        // game stops rather than run on in a broken state.
        log(std::string("the game stopped: ") + e.what());
        emscripten_cancel_main_loop();
        return;
    }
    bilgiyolu_frame_drawn(++page->frames);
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
    setTouchMode(bilgiyolu_touch_device() != 0 || bilgiyolu_query_flag("touch") > 0);
    if (int seed = bilgiyolu_query_flag("seed"); seed >= 0) seedRandom(static_cast<std::uint64_t>(seed));

    static Page page;
    try {
        EngineOptions options;
        options.dataDir = dataDir;
        page.engine = new Engine(options);  // lives as long as the page
        int scene = bilgiyolu_query_flag("scene");
        page.engine->loadScene(scene >= 0 ? scene : 0);
    } catch (const std::exception& e) {
        log(std::string("the game cannot start: ") + e.what());
        return 1;
    }
    emscripten_set_main_loop_arg(frame, &page, 0, false);
    return 0;
}

}  // namespace engine
