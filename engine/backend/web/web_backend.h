#pragma once
// The browser platform, in the SDL backend's place: a WebGL canvas showing the 1280x720 screen
// letterboxed in the page, text drawn by the browser's canvas in the DejaVu font served with the
// page, sound through Web Audio, and the page's key, mouse and touch events into the engine's
// Input. The same calls as SdlBackend, so the frame driver is one for both.
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/core/image.h"
#include "engine/core/input.h"

namespace engine {

struct BackendError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A window's place on the desktop, as the desktop backend has it; a page has none.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

class WebBackend {
public:
    WebBackend();
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The page has one canvas (#canvas); `headless` and `place` are there for the frame driver
    // (a page opens the same canvas, wherever a window stood). `fullscreen`: asked for at once,
    // which a browser grants only from a tap or a key. Throws BackendError when the browser
    // gives no WebGL.
    void open(bool headless, std::optional<WindowPlace> place = std::nullopt, bool fullscreen = false);
    void close();
    bool isOpen() const;
    bool headless() const { return false; }

    // The page's events since the last call into `input`; a page is never closed from inside.
    bool pollEvents(Input& input);
    Image capture();
    // The browser paces frames itself (requestAnimationFrame): a rate no frame can beat keeps
    // the frame driver from waiting on its own, which in a page would only block it.
    int refreshRate() const { return 1000; }

    // The browser's fullscreen for the canvas; the request waits for the player's next tap or
    // key when it comes from elsewhere (the browser allows it only then).
    void setFullscreen(bool on);
    bool fullscreen() const;
    std::optional<WindowPlace> windowedPlace() const { return std::nullopt; }

    // Game pads through the browser's Gamepad API, read every frame (pads with the standard
    // layout; the browser shows a pad only once one of its buttons was pressed). The scripted
    // virtual pad is the desktop's.
    void attachVirtualPad() { throw BackendError("a page has no virtual game pad"); }
    bool hasVirtualPad() const { return false; }
    void setVirtualPadButton(PadButton, bool) {}
    void setVirtualPadStick(Vec2) {}
    int padsOpen() const;

    // The page was hidden or is being closed: the game hears of it as of a window losing the
    // focus, at the next frame (a hidden page may have none until it is shown again).
    void pageHidden();

    static double seconds();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
