/*
 * Keeps the window's mode and windowed rectangle as integers in the settings store.
 */
#include "engine/app/window_memory.h"

#include "engine/app/platform_backend.h"
#include "engine/io/settings_store.h"

namespace engine {

bool storedFullscreen(const SettingsStore& store) { return store.getInt(windowKeys::fullscreen, 0) != 0; }

std::optional<WindowPlace> storedWindowPlace(const SettingsStore& store) {
    WindowPlace p{store.getInt(windowKeys::x), store.getInt(windowKeys::y), store.getInt(windowKeys::width),
                  store.getInt(windowKeys::height)};
    // A width or height of zero or less counts as no stored place, whatever x and y hold.
    if (p.width <= 0 || p.height <= 0) return std::nullopt;
    return p;
}

void rememberWindowPlace(SettingsStore& store, const WindowPlace& place) {
    // An empty size is dropped so that it cannot replace a usable place. With nothing stored the
    // comparison is false, so the first place gets written.
    if (place.width <= 0 || place.height <= 0 || storedWindowPlace(store) == place) return;
    store.setInt(windowKeys::x, place.x);
    store.setInt(windowKeys::y, place.y);
    store.setInt(windowKeys::width, place.width);
    store.setInt(windowKeys::height, place.height);
}

}  // namespace engine
