/*
 * Keeps a row of game overs as two stored numbers, its length and the place it belongs to.
 * gameOverAt() extends or restarts the row, and clearRow() zeroes both numbers together. offered()
 * only compares the stored length with offerAfter, so asking changes nothing.
 */
#include "game/level/easy_game.h"

#include "engine/io/settings_store.h"
#include "game/core/preferences.h"
#include "game/core/saved_state.h"

namespace {
constexpr int offerAfter = 2;

void clearRow() {
    auto& store = engine::settings();
    // Written only when there is something to clear, so a level end leaves the store untouched.
    if (store.getInt(SavedState::gameOversInRow) == 0 && store.getInt(SavedState::gameOversInRowAt) == 0) return;
    store.setInt(SavedState::gameOversInRow, 0);
    store.setInt(SavedState::gameOversInRowAt, 0);
}
}  // namespace

namespace EasyGame {

bool on() { return engine::settings().getInt(Preferences::easyGame, Preferences::easyGameDefault) == 1; }

void switchOn() {
    engine::settings().setInt(Preferences::easyGame, 1);
    clearRow();
}

int gameOverAt(int level, int levelPoint) {
    if (on()) {
        clearRow();
        return 0;
    }
    auto& store = engine::settings();
    // Level 3, point 2 gives 32; places stay distinct while points are 0 to 9.
    const int at = level * 10 + levelPoint;
    // With 32 and a row of 1 stored, another game over at 32 returns 2, while one at 33 returns 1.
    const int row = store.getInt(SavedState::gameOversInRowAt) == at ? store.getInt(SavedState::gameOversInRow) + 1 : 1;
    store.setInt(SavedState::gameOversInRow, row);
    store.setInt(SavedState::gameOversInRowAt, at);
    return row;
}

void levelPointPassed() { clearRow(); }

void levelStarts() {
    if (on()) clearRow();
}

int gameOversInRow() { return engine::settings().getInt(SavedState::gameOversInRow); }

bool offered() { return !on() && gameOversInRow() >= offerAfter; }

}  // namespace EasyGame
