#pragma once
// The window as the player left it: fullscreen or not, and where it stood and how big it was
// while windowed, kept in the settings store so the next run opens the same way. The game's
// settings panel writes the same "fullscreen" key, and the window follows it at once.
#include <optional>

namespace engine {

struct WindowPlace;
class SdlBackend;
class SettingsStore;

namespace windowKeys {
inline constexpr const char* fullscreen = "fullscreen";  // 1 fullscreen, 0 windowed
inline constexpr const char* x = "windowX";
inline constexpr const char* y = "windowY";
inline constexpr const char* width = "windowWidth";
inline constexpr const char* height = "windowHeight";
}  // namespace windowKeys

bool storedFullscreen(const SettingsStore& store);
// None until a run has stored one.
std::optional<WindowPlace> storedWindowPlace(const SettingsStore& store);
// Stores the windowed place when it differs from the stored one (an unmoved window writes
// nothing, so a run that only played leaves the store as it was).
void rememberWindowPlace(SettingsStore& store, const WindowPlace& place);

}  // namespace engine
