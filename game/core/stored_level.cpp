/*
 * Reads the stored level and level point, replaces values that cannot be played and writes the
 * replacements back, so later readers of the store see the same pair.
 */
#include "game/core/stored_level.h"

#include <string>

#include "engine/core/log.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"

namespace {
constexpr int firstLevel = 1;
constexpr int lastLevel = 8;
constexpr int levelAfterTheLast = 9;
constexpr int lastLevelPoint = 8;

bool within(int value, int last) { return value >= 1 && value <= last; }
}  // namespace

StoredLevel readStoredLevel() {
    engine::SettingsStore& store = engine::settings();
    const int level = store.getInt(SavedState::level);
    const int point = store.getInt(SavedState::levelPointIndex);
    StoredLevel sound{level, point};
    // Point 0 means nothing was stored and level 9 that the game was finished: both start again at
    // level 1, point 1, without a log line.
    if (point == 0 || level == levelAfterTheLast) {
        sound = {firstLevel, 1};
    } else {
        // Each value is mended alone: level 12 with point 3 becomes level 1, point 3.
        if (!within(level, lastLevel)) sound.level = firstLevel;
        if (!within(point, lastLevelPoint)) sound.levelPointIndex = 1;
        if (sound.level != level || sound.levelPointIndex != point)
            engine::log("stored level " + std::to_string(level) + ", level point " + std::to_string(point) +
                        " out of range: playing level " + std::to_string(sound.level) + ", level point " +
                        std::to_string(sound.levelPointIndex));
    }
    // Only a changed value is written, so a good pair leaves the store untouched.
    if (sound.level != level) store.setInt(SavedState::level, sound.level);
    if (sound.levelPointIndex != point) store.setInt(SavedState::levelPointIndex, sound.levelPointIndex);
    return sound;
}
