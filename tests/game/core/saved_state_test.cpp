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
    EXPECT_EQ(ExamsHandler::getSelectedLevel(), 0);
}

TEST_F(SavedStateTest, TheReadersGiveExactlyTheStoredValues) {
    engine::settings().setInt(SavedState::levelPointIndex, 7);
    engine::settings().setInt(SavedState::level, 9);
    EXPECT_EQ(ChapterSave::getLevelIndexPoint(), 7);
    EXPECT_EQ(ExamsHandler::getSelectedLevel(), 9);
    EXPECT_EQ(engine::settings().getInt(SavedState::levelPointIndex), 7);  // nothing written back
}

TEST_F(SavedStateTest, ValuesSurviveARestart) {
    engine::settings().setInt(SavedState::score, 120);
    engine::settings().setString(SavedState::userName, "Çağrı Şimşek");
    engine::openSettings(dataDir);  // what the next run does
    EXPECT_EQ(engine::settings().getInt(SavedState::score), 120);
    EXPECT_EQ(engine::settings().getString(SavedState::userName), "Çağrı Şimşek");
    EXPECT_EQ(ExamsHandler::getSelectedLevel(), 0);
}

}  // namespace
