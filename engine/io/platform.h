#pragma once
// Which platform the game runs on. The build target fixes the kind; on the desktop, touch mode
// (--touch) makes the game treat itself as mobile, e.g. to show the on-screen controls.
namespace engine {

enum class PlatformKind { desktop, android, ios, web };

// From the compile target; never changes while running.
PlatformKind platformKind();
bool isAndroid();
bool isIOS();
bool isWebBuild();
bool isDesktop();

// A phone or tablet build, or the desktop in touch mode.
bool isMobile();
void setTouchMode(bool on);
bool touchMode();

}  // namespace engine
