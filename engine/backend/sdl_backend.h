#pragma once
// The desktop platform: an SDL window with an accelerated renderer, or (headless) an offscreen
// software renderer; text and emoji through SDL_ttf; sound through SDL_mixer; window events into
// the engine's Input. Opening it installs the engine's renderer, text rasterizer and audio
// backend; closing it takes them away again. No SDL type appears here: game code sees only this.
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/image.h"
#include "engine/core/input.h"

namespace engine {

struct BackendError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A window's place on the desktop and its size, in the desktop's coordinates.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

class SdlBackend {
public:
    SdlBackend();
    ~SdlBackend();
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Windowed: a resizable window "Bilgi Yolu" showing the 1280x720 screen letterboxed, and
    // sound when a device is there (else silent, with a log line). Headless: no window, drawing
    // into a 1280x720 picture in memory, the null audio backend. Throws BackendError.
    // `place`: where the window opens (left out: centred at the screen's own size), when it
    // still fits on a display; `fullscreen`: it opens filling its display.
    void open(bool headless, std::optional<WindowPlace> place = std::nullopt, bool fullscreen = false);
    void close();
    bool isOpen() const;
    bool headless() const;

    // Feeds the events waiting since the last call into `input`; true when the user closed the
    // window (or the system asks the program to end).
    bool pollEvents(Input& input);
    // The last frame drawn, 1280x720 RGBA; empty before the first.
    Image capture();
    // Frames a second the window's display shows; 60 when it does not say, and headless.
    int refreshRate() const;

    // Desktop fullscreen: the window covers its display at the display's own resolution, and
    // the screen is scaled into it keeping its aspect, with bars. Headless, nothing happens.
    void setFullscreen(bool on);
    bool fullscreen() const;
    // Where the window was last while windowed (not fullscreen); none headless.
    std::optional<WindowPlace> windowedPlace() const;
    // Moves and sizes the window (when windowed; fullscreen, the place it goes back to).
    void placeWindow(const WindowPlace& place);

    // Game pads without a window, for headless runs: SDL's game controller system, polled by
    // pollEvents from then on. Plugs in a virtual pad (SDL's virtual joystick, laid out as a game
    // controller) driven by setVirtualPad*. Throws BackendError when SDL cannot.
    void attachVirtualPad();
    // Unplugs it again, as a player pulls a pad's cable.
    void detachVirtualPad();
    bool hasVirtualPad() const;
    void setVirtualPadButton(PadButton button, bool down);
    void setVirtualPadStick(Vec2 axes);
    // Pads that SDL has announced and are open now.
    int padsOpen() const;

    // Seconds on a steady clock, for the windowed frame loop (the game itself reads frame times).
    static double seconds();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
