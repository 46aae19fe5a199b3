#pragma once
// The backend the Engine opens: SDL on the desktop, the browser's canvas, Web Audio and events
// in the web build. Both offer the same calls (open, close, pollEvents, capture, refreshRate,
// seconds), so the frame driver is one for both.
namespace engine {
#if defined(__EMSCRIPTEN__)
class WebBackend;
using PlatformBackend = WebBackend;
#else
class SdlBackend;
using PlatformBackend = SdlBackend;
#endif
}  // namespace engine
