/*
 * The preprocessor picks the platform kind at compile time, and one runtime flag, shared by the
 * touch functions, lets isMobile answer true on any build.
 */
#include "engine/io/platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

namespace {
bool touchOn = false;
}

PlatformKind platformKind() {
#if defined(__ANDROID__)
    return PlatformKind::android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    // TARGET_OS_IPHONE is defined as 0 on macOS, so a Mac build falls through to desktop.
    return PlatformKind::ios;
#elif defined(__EMSCRIPTEN__)
    return PlatformKind::web;
#else
    return PlatformKind::desktop;
#endif
}

bool isAndroid() { return platformKind() == PlatformKind::android; }
bool isIOS() { return platformKind() == PlatformKind::ios; }
bool isWebBuild() { return platformKind() == PlatformKind::web; }
bool isDesktop() { return platformKind() == PlatformKind::desktop; }

bool isMobile() { return isAndroid() || isIOS() || touchOn; }
void setTouchMode(bool on) { touchOn = on; }
bool touchMode() { return touchOn; }

}  // namespace engine
