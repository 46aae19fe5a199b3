/*
 * Keeps the finished levels as a bit mask in one stored integer, and each level's best total under
 * its own key. record() writes both; isFinished() tests the mask, and the list, the highest level
 * and the best score all rest on that test.
 */
#include "game/online/finished_levels.h"

#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"

namespace FinishedLevels {

namespace {
bool inRange(int level) { return level >= 1 && level <= lastLevel; }
// Level 1 is bit 0, so level 4 gives 1 << 3 = 8. Callers check the range first, as level 0 would
// shift by -1.
int bit(int level) { return 1 << (level - 1); }
}  // namespace

std::string scoreKey(int level) { return SavedState::finishedScorePrefix + std::to_string(level); }

void record(int level, int total) {
    if (!inRange(level)) return;
    engine::SettingsStore& store = engine::settings();
    const int mask = store.getInt(SavedState::finishedLevels);
    // mask keeps its old value here, so the next test still sees a first finish and stores even a
    // total of 0.
    if (!(mask & bit(level))) store.setInt(SavedState::finishedLevels, mask | bit(level));
    // A second, weaker run of the same level keeps the certificate's best.
    if (!(mask & bit(level)) || total > store.getInt(scoreKey(level))) store.setInt(scoreKey(level), total);
}

bool isFinished(int level) {
    return inRange(level) && (engine::settings().getInt(SavedState::finishedLevels) & bit(level));
}

std::vector<int> finished() {
    std::vector<int> levels;
    for (int level = 1; level <= lastLevel; ++level)
        if (isFinished(level)) levels.push_back(level);
    return levels;
}

int highest() {
    const std::vector<int> levels = finished();
    return levels.empty() ? 0 : levels.back();
}

int bestScore(int level) { return isFinished(level) ? engine::settings().getInt(scoreKey(level)) : 0; }

}  // namespace FinishedLevels
