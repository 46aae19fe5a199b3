#pragma once
// The desktop platform: an SDL window with an accelerated renderer, or (headless) an offscreen
// software renderer; text and emoji through SDL_ttf; sound through SDL_mixer; window events into
// the engine's Input. Opening it installs the engine's renderer, text rasterizer and audio
// backend; closing it takes them away again. No SDL type appears here: game code sees only this.
#include <memory>
#include <stdexcept>

#include "engine/core/input.h"
#include "engine/core/image.h"

namespace engine {

struct BackendError : std::runtime_error {
    using std::runtime_error::runtime_error;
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
    void open(bool headless);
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

    // Seconds on a steady clock, for the windowed frame loop (the game itself reads frame times).
    static double seconds();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace engine
