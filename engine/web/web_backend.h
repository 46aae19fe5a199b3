#pragma once
// The browser platform, in the SDL backend's place: a WebGL canvas showing the 1280x720 screen
// letterboxed in the page, text drawn by the browser's canvas in the DejaVu font served with the
// page, sound through Web Audio, and the page's key, mouse and touch events into the engine's
// Input. The same calls as SdlBackend, so the frame driver is one for both.
#include <memory>
#include <stdexcept>

#include "engine/core/image.h"
#include "engine/core/input.h"

namespace engine {

struct BackendError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class WebBackend {
public:
    WebBackend();
    ~WebBackend();
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    // The page has one canvas (#canvas); `headless` is there for the frame driver and opens
    // the same canvas. Throws BackendError when the browser gives no WebGL.
    void open(bool headless);
    void close();
    bool isOpen() const;
    bool headless() const { return false; }

    // The page's events since the last call into `input`; a page is never closed from inside.
    bool pollEvents(Input& input);
    Image capture();
    // The browser paces frames itself (requestAnimationFrame): a rate no frame can beat keeps
    // the frame driver from waiting on its own, which in a page would only block it.
    int refreshRate() const { return 1000; }

    static double seconds();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
