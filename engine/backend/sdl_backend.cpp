#include "engine/backend/sdl_backend.h"

#include <SDL.h>

#include <chrono>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/backend/quiet_stderr.h"
#include "engine/backend/sdl_audio_backend.h"
#include "engine/backend/sdl_events.h"
#include "engine/backend/sdl_renderer.h"
#include "engine/backend/sdl_text_rasterizer.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
constexpr const char* textFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* emojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr const char* windowTitle = "Bilgi Yolu";

[[noreturn]] void fail(const std::string& what) { throw BackendError(what + ": " + SDL_GetError()); }
}  // namespace

struct SdlBackend::Parts {
    bool headless = false;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless: what the software renderer draws into
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlTextRasterizer> text;
    std::unique_ptr<SdlAudioBackend> audio;
    SdlEventMapper events;

    ~Parts() {
        if (engine::renderer() == renderer.get()) setRenderer(nullptr);
        if (textRasterizer() == text.get()) setTextRasterizer(nullptr);
        if (audio && &audioBackend() == audio.get()) setAudioBackend(nullptr);
        audio.reset();
        text.reset();
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void openHeadless() {
        // No SDL subsystem is needed to draw into memory, so this works on machines without a
        // display. SDL's own signal handlers stay off: nobody polls for the quit they would send.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        surface = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (!surface) fail("cannot make the offscreen picture");
        sdl = SDL_CreateSoftwareRenderer(surface);
        if (!sdl) fail("cannot make the offscreen renderer");
        renderer = std::make_unique<SdlRenderer>(sdl, false);
    }

    void openWindow() {
        // Touches are read as fingers; SDL's copies of them as mouse clicks would count twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        int started = 0;
        {
            QuietStderr quiet;
            started = SDL_InitSubSystem(SDL_INIT_VIDEO);
        }
        if (started != 0) fail("cannot start the video system");
        videoStarted = true;
        window = SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screenWidth, screenHeight,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) fail("cannot open the window");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl) {
            log(std::string("no accelerated drawing (") + SDL_GetError() + "), drawing in software");
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl) fail("cannot draw into the window");
        // The UI is laid out for 1280x720; SDL scales it to the window, keeps its aspect with
        // bars, and maps mouse positions back to those pixels.
        SDL_RenderSetLogicalSize(sdl, screenWidth, screenHeight);
        renderer = std::make_unique<SdlRenderer>(sdl, true);
        SDL_StartTextInput();
        try {
            audio = std::make_unique<SdlAudioBackend>();
        } catch (const std::exception& e) {
            // A machine without a sound card still plays, silently.
            log(std::string(e.what()) + "; the game runs without sound");
        }
    }
};

SdlBackend::SdlBackend() = default;
SdlBackend::~SdlBackend() { close(); }

void SdlBackend::open(bool headless) {
    close();
    auto p = std::make_unique<Parts>();
    p->headless = headless;
    try {
        if (headless)
            p->openHeadless();
        else
            p->openWindow();
        p->text = std::make_unique<SdlTextRasterizer>(textFont, emojiFont);
    } catch (const BackendError&) {
        throw;
    } catch (const std::exception& e) {
        throw BackendError(e.what());
    }
    setRenderer(p->renderer.get());
    setTextRasterizer(p->text.get());
    if (p->audio) setAudioBackend(p->audio.get());
    parts_ = std::move(p);
}

void SdlBackend::close() { parts_.reset(); }

bool SdlBackend::isOpen() const { return parts_ != nullptr; }
bool SdlBackend::headless() const { return parts_ && parts_->headless; }

bool SdlBackend::pollEvents(Input& input) {
    if (!parts_ || parts_->headless) return false;
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        if (parts_->events.apply(e, input, parts_->window)) quit = true;
    return quit;
}

Image SdlBackend::capture() { return parts_ ? parts_->renderer->capture() : Image{}; }

int SdlBackend::refreshRate() const {
    constexpr int unknown = 60;
    if (!parts_ || !parts_->window) return unknown;
    // Asked every frame: the window may have been moved to another display.
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(parts_->window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    int display = SDL_GetWindowDisplayIndex(parts_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return unknown;
}

double SdlBackend::seconds() {
    using clock = std::chrono::steady_clock;
    static const clock::time_point start = clock::now();
    return std::chrono::duration<double>(clock::now() - start).count();
}

}  // namespace engine
