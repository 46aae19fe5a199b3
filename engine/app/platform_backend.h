#pragma once
// The backend the Engine opens: SDL on the desktop, the browser's canvas, Web Audio and events
// in the web build. Both offer the same calls (open, close, pollEvents, capture, refreshRate,
// fullscreen, the window's place, pads, seconds) and the same WindowPlace, so the frame driver
// and what it keeps of the window are one for both.
#if defined(__EMSCRIPTEN__)
#include "engine/backend/web/web_backend.h"
#else
#include "engine/backend/sdl_backend.h"
#endif

namespace engine {
#if defined(__EMSCRIPTEN__)
using PlatformBackend = WebBackend;
#else
using PlatformBackend = SdlBackend;
#endif
}  // namespace engine
