#include "engine/backend/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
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
    bool padsStarted = false;
    SDL_Joystick* virtualPad = nullptr;
    // Stored apart from the handle: a pad that was attached but could not be opened has an index
    // and no handle, and still gets detached.
    int virtualPadIndex = -1;
    WindowPlace windowed;

    ~Parts() {
        if (engine::renderer() == renderer.get()) setRenderer(nullptr);
        if (textRasterizer() == text.get()) setTextRasterizer(nullptr);
        if (audio && &audioBackend() == audio.get()) setAudioBackend(nullptr);
        audio.reset();
        text.reset();
        // SdlRenderer destroys its textures through sdl, so it goes before sdl does; sdl in turn
        // goes before the surface or window it draws into.
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        // The mapper's controllers close before their system goes.
        events.closePads();
        if (virtualPad) SDL_JoystickClose(virtualPad);
        if (virtualPadIndex >= 0) SDL_JoystickDetachVirtual(virtualPadIndex);
        if (padsStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void startPads() {
        if (padsStarted) return;
        // Pads work with or without a window; a machine whose SDL cannot look for them plays on
        // with the keyboard.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            log(std::string("no game pads (") + SDL_GetError() + ")");
            return;
        }
        // Set only on success: a failed start is tried again on the next call, and
        // attachVirtualPad() reads the flag to turn the failure into an exception.
        padsStarted = true;
    }

    void noteWindowed() {
        if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP)
            return;
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.width, &windowed.height);
    }

    // A remembered place on a display that is no longer there (or smaller now) would open the
    // window out of sight.
    static bool onSomeDisplay(const WindowPlace& p) {
        if (p.width < 64 || p.height < 36) return false;
        const int displays = SDL_GetNumVideoDisplays();
        for (int d = 0; d < displays; ++d) {
            SDL_Rect r{};
            if (SDL_GetDisplayBounds(d, &r) != 0) continue;
            // The whole window has to fit on one display. On a 1920x1080 display at (0, 0), a
            // 1280x720 window at (640, 360) ends exactly at 1920 and 1080 and passes; at (700,
            // 360) it ends at 1980 and does not.
            const bool inside = p.x >= r.x && p.y >= r.y && p.x + p.width <= r.x + r.w && p.y + p.height <= r.y + r.h;
            if (inside) return true;
        }
        return false;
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

    // With no display SDL falls back to drawing into memory, and the game would run on in a
    // window nobody can see. Those drivers are fine only when asked for by name (tests do).
    static void requireDisplay() {
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (asked && *asked) return;
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return;
        auto set = [](const char* name) {
            const char* v = std::getenv(name);
            return v && *v;
        };
        const char* why = set("DISPLAY") || set("WAYLAND_DISPLAY")
                              ? "the one DISPLAY or WAYLAND_DISPLAY names cannot be reached"
                              : "DISPLAY and WAYLAND_DISPLAY are not set";
        throw BackendError(std::string("no display to open the window on (") + why +
                           "); start the game from a desktop session, or use --headless");
    }

    // The OpenGL renderer's name when SDL draws through OpenGL and the driver is one of Mesa's
    // processor ones, else "". A renderer the player asked for by SDL_RENDER_DRIVER is kept.
    std::string softwareOpenGl() const {
        if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return {};
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(sdl, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
            return {};
        if (!SDL_GL_GetCurrentContext()) return {};
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int glRenderer = 0x1F01;
        const unsigned char* name = getString ? getString(glRenderer) : nullptr;
        if (!name) return {};
        const std::string driver(reinterpret_cast<const char*>(name));
        for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
            if (driver.find(software) != std::string::npos) return driver;
        return {};
    }

    void openWindow(std::optional<WindowPlace> place, bool fullscreen) {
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
        requireDisplay();
        WindowPlace at{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), screenWidth,
                       screenHeight};
        if (place && onSomeDisplay(*place)) at = *place;
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(windowTitle, at.x, at.y, at.width, at.height, flags);
        if (!window) fail("cannot open the window");
        if (fullscreen) {
            // What it goes back to when the player leaves fullscreen.
            windowed = place && onSomeDisplay(*place) ? *place : WindowPlace{};
            if (windowed.width == 0) {
                SDL_Rect r{};
                SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &r);
                windowed = {r.x + (r.w - screenWidth) / 2, r.y + (r.h - screenHeight) / 2, screenWidth, screenHeight};
            }
        } else {
            noteWindowed();
        }
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!sdl) {
            log(std::string("no accelerated drawing (") + SDL_GetError() + "), drawing in software");
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        } else if (std::string driver = softwareOpenGl(); !driver.empty()) {
            // On a machine without a GPU (a school's thin client, a virtual desktop) Mesa draws
            // OpenGL on the processor, at several times the cost of SDL's own software renderer.
            log("the OpenGL driver draws on the processor (" + driver + "), drawing with SDL's software renderer");
            SDL_DestroyRenderer(sdl);
            // The window's pixels straight to the display, not through an OpenGL texture again.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdl) fail("cannot draw into the window");
        // The UI is laid out for 1280x720; SDL scales it to the window, keeps its aspect with
        // bars, and maps mouse positions back to those pixels.
        SDL_RenderSetLogicalSize(sdl, screenWidth, screenHeight);
        renderer = std::make_unique<SdlRenderer>(sdl, true);
        SDL_StartTextInput();
        startPads();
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

void SdlBackend::open(bool headless, std::optional<WindowPlace> place, bool fullscreen) {
    // The old window goes before a new one is made, so a failed open leaves the backend closed,
    // not on its former window.
    close();
    auto p = std::make_unique<Parts>();
    p->headless = headless;
    try {
        if (headless)
            p->openHeadless();
        else
            p->openWindow(place, fullscreen);
        p->text = std::make_unique<SdlTextRasterizer>(textFont, emojiFont);
    } catch (const BackendError&) {
        // BackendError is a std::exception too, so it is caught first and passed on as it is;
        // other exceptions are wrapped to keep the promise of one type.
        throw;
    } catch (const std::exception& e) {
        throw BackendError(e.what());
    }
    setRenderer(p->renderer.get());
    setTextRasterizer(p->text.get());
    if (p->audio) setAudioBackend(p->audio.get());
    // The pointers installed above stay valid: moving the unique_ptr changes the owner, not the
    // address of the objects. Until here a throw finds nothing of p installed.
    parts_ = std::move(p);
}

void SdlBackend::close() { parts_.reset(); }

bool SdlBackend::isOpen() const { return parts_ != nullptr; }
bool SdlBackend::headless() const { return parts_ && parts_->headless; }

bool SdlBackend::pollEvents(Input& input) {
    // Headless starts no SDL subsystem by itself, so there is nothing to poll until
    // attachVirtualPad() has started the game controllers.
    if (!parts_ || (parts_->headless && !parts_->padsStarted)) return false;
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (parts_->events.apply(e, input, parts_->window)) quit = true;
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
            parts_->noteWindowed();
    }
    return quit;
}

void SdlBackend::setFullscreen(bool on) {
    if (!parts_ || !parts_->window || fullscreen() == on) return;
    if (on) parts_->noteWindowed();
    if (SDL_SetWindowFullscreen(parts_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log(std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Back to where it stood before, not wherever the system puts a window that was full.
    if (!on && parts_->windowed.width > 0) {
        const WindowPlace back = parts_->windowed;
        SDL_SetWindowSize(parts_->window, back.width, back.height);
        SDL_SetWindowPosition(parts_->window, back.x, back.y);
    }
}

bool SdlBackend::fullscreen() const {
    if (!parts_ || !parts_->window) return false;
    return (SDL_GetWindowFlags(parts_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

std::optional<WindowPlace> SdlBackend::windowedPlace() const {
    if (!parts_ || !parts_->window) return std::nullopt;
    // Takes a fresh reading while windowed and gives the remembered place in fullscreen. A const
    // method may do this because const covers the pointer, not the Parts behind it.
    if (!fullscreen()) parts_->noteWindowed();
    return parts_->windowed;
}

void SdlBackend::placeWindow(const WindowPlace& place) {
    if (!parts_ || !parts_->window) return;
    if (fullscreen()) {
        parts_->windowed = place;
        return;
    }
    SDL_SetWindowSize(parts_->window, place.width, place.height);
    SDL_SetWindowPosition(parts_->window, place.x, place.y);
    parts_->noteWindowed();
}

void SdlBackend::attachVirtualPad() {
    if (!parts_) throw BackendError("the backend is not open");
    if (parts_->virtualPad) return;
    parts_->startPads();
    if (!parts_->padsStarted) fail("cannot start the game controller system");
    // Laid out as SDL's game controller, its buttons and axes are SDL's own numbers, and SDL
    // maps it without a mapping of ours.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) fail("cannot plug in a virtual pad");
    parts_->virtualPadIndex = index;
    // This handle is for driving the pad. The mapper opens a second one of its own when
    // pollEvents() brings SDL's announcement, and only then does padsOpen() count the pad.
    parts_->virtualPad = SDL_JoystickOpen(index);
    if (!parts_->virtualPad) fail("cannot open the virtual pad");
}

// The mapper holds its own handle until the next pollEvents() brings the removal event; that is
// also when the Input is told to let go of the pad's buttons and stick.
void SdlBackend::detachVirtualPad() {
    if (!hasVirtualPad()) return;
    SDL_JoystickClose(parts_->virtualPad);
    parts_->virtualPad = nullptr;
    SDL_JoystickDetachVirtual(parts_->virtualPadIndex);
    parts_->virtualPadIndex = -1;
}

bool SdlBackend::hasVirtualPad() const { return parts_ && parts_->virtualPad; }

void SdlBackend::setVirtualPadButton(PadButton button, bool down) {
    if (!hasVirtualPad()) return;
    static const SDL_GameControllerButton sdlButtons[] = {
        SDL_CONTROLLER_BUTTON_A,         SDL_CONTROLLER_BUTTON_B,         SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,         SDL_CONTROLLER_BUTTON_BACK,      SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_DPAD_UP,   SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    SDL_JoystickSetVirtualButton(parts_->virtualPad, sdlButtons[static_cast<int>(button)], down ? 1 : 0);
}

void SdlBackend::setVirtualPadStick(Vec2 axes) {
    if (!hasVirtualPad()) return;
    // Clamped before the cast so that it fits 16 bits: 1 gives 32767, -1 gives -32767, and 3 is
    // treated as 1. The mapper divides by the same 32767, so full tilt comes back as exactly 1 or
    // -1.
    auto raw = [](float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); };
    SDL_JoystickSetVirtualAxis(parts_->virtualPad, SDL_CONTROLLER_AXIS_LEFTX, raw(axes.x));
    SDL_JoystickSetVirtualAxis(parts_->virtualPad, SDL_CONTROLLER_AXIS_LEFTY, raw(axes.y));
}

int SdlBackend::padsOpen() const { return parts_ ? parts_->events.padsOpen() : 0; }

Image SdlBackend::capture() { return parts_ ? parts_->renderer->capture() : Image{}; }

int SdlBackend::refreshRate() const {
    constexpr int unknown = 60;
    if (!parts_ || !parts_->window) return unknown;
    // Asked every frame: the window may have been moved to another display.
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(parts_->window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    int display = SDL_GetWindowDisplayIndex(parts_->window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return unknown;
}

double SdlBackend::seconds() {
    using clock = std::chrono::steady_clock;
    // Set by the first call, so time counts from that call and not from the program's start.
    static const clock::time_point start = clock::now();
    return std::chrono::duration<double>(clock::now() - start).count();
}

}  // namespace engine
