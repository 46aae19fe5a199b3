// The keys the game keeps between runs and the two readers everyone uses.
#include "game/core/saved_state.h"

#include "engine/io/settings_store.h"
#include "game/exams/exams_handler.h"
#include "game/level/chapter_save.h"
#include "game_test.h"

namespace {

using SavedStateTest = GameTest;

TEST_F(SavedStateTest, AFreshInstallationReadsZeroAndEmpty) {
    engine::openSettings(dataDir + "/fresh");  // the game tests' own store has had a level start
    for (const char* key : SavedState::allKeys) {
        EXPECT_EQ(engine::settings().getInt(key), 0) << key;
        EXPECT_EQ(engine::settings().getString(key), "") << key;
    }
    EXPECT_EQ(ChapterSave::getLevelIndexPoint(), 0);
}

TEST_F(SavedStateTest, TheReadersGiveExactlyTheStoredValuesThatCanBePlayed) {
    engine::settings().setInt(SavedState::levelPointIndex, 7);
    engine::settings().setInt(SavedState::level, 5);
    EXPECT_EQ(ChapterSave::getLevelIndexPoint(), 7);
    EXPECT_EQ(ExamsHandler::getSelectedLevel(), 5);
    EXPECT_EQ(engine::settings().getInt(SavedState::levelPointIndex), 7);  // nothing written back
}

// The exams may read the level before the level flow's first frame: they read the level that
// start will play (level 1 on a fresh device and after the last level), not 0 or 9.
TEST_F(SavedStateTest, TheExamsReadTheLevelTheStartWillPlay) {
    struct Case {
        int level, point, read;
    };
    const Case cases[] = {{0, 0, 1}, {9, 4, 1}, {9, 0, 1}, {12, 3, 1}, {6, 99, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", point " + std::to_string(c.point));
        engine::settings().setInt(SavedState::level, c.level);
        engine::settings().setInt(SavedState::levelPointIndex, c.point);
        EXPECT_EQ(ExamsHandler::getSelectedLevel(), c.read);
        EXPECT_EQ(engine::settings().getInt(SavedState::level), c.read) << "read differently by the level flow";
    }
}

TEST_F(SavedStateTest, ValuesSurviveARestart) {
    engine::settings().setInt(SavedState::score, 120);
    engine::settings().setString(SavedState::userName, "Çağrı Şimşek");
    engine::openSettings(dataDir);  // what the next run does
    EXPECT_EQ(engine::settings().getInt(SavedState::score), 120);
    EXPECT_EQ(engine::settings().getString(SavedState::userName), "Çağrı Şimşek");
}

}  // namespace
