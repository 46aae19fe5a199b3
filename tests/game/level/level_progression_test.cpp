// The progression through a level: the defaults of a first start, the balloon flight and its
// star rating, the go-on to the next chapter, the level's end at the eighth point and the next
// level; and the menu's level choice.
#include "engine/ui/ui_image.h"
#include "game/level/chapter_save.h"
#include "game/level/chapters.h"
#include "game/level/game_over.h"
#include "game/level/level_select.h"
#include "game/level/ui_manager_level_scene.h"
#include "game/online/finished_levels.h"
#include "level_flow_test.h"

namespace {

// Starts the small level at a chosen level and point, then calls ChapterSave directly where the
// game would react to a contact or a button. The stored level point ties the steps together: a
// touch raises it at once, the flight and its rating follow over the next seconds, and
// prepareNextLevel lays out the chapter it names. The tests therefore read the settings right
// after a call, but let time pass before looking at the flight, the panel or a reloaded scene.
class LevelProgressionTest : public LevelFlowTest {
protected:
    // Which of the eight chapters are laid out, as "00010000".
    std::string chapters() {
        std::string s;
        for (int k = 1; k <= 8; ++k) s += shown("Chapter" + std::to_string(k)) ? '1' : '0';
        return s;
    }
    // Stands in for the physics contact, so a test decides exactly when and how often the balloon
    // is touched.
    void touchBalloon() { ChapterSave::instance->setLevelPoint(object("levelEnd")); }
    // Compares with an entry of the scene's own starList, counted from 0, so the test depends on
    // the order of the list and not on file names.
    bool rated(std::size_t star) {
        return object("StarPicture").getComponent<engine::UiImage>()->sprite ==
               UIManagerLevelScene::instance->starList[star];
    }
};

TEST_F(LevelProgressionTest, TheFirstStartLaysOutTheStoredPointsChapter) {
    struct Case {
        int level, point;
        int startLevel, startPoint;
        bool repaired = false;  // a value no game writes: said in the log
    };
    // A level or point of 0, or level 9, can be stored in normal play and gives level 1, point 1
    // without a log line. Otherwise each value is repaired by itself: 5 and 99 keep level 5 and go
    // to point 1, while 10 and 3 keep point 3 and go to level 1. A 0 beside a nonzero point, as in
    // 0 and 7, counts as a repair too.
    const Case cases[] = {
        {0, 0, 1, 1},  // a device that never chose a level
        {9, 5, 1, 1},  // the last level finished
        {3, 0, 1, 1},
        {3, 4, 3, 4},
        {8, 8, 8, 8},
        // A settings file edited by hand or left by another game: the nearest start it can play.
        {5, 99, 5, 1, true},
        {4, -1, 4, 1, true},
        {6, 9, 6, 1, true},
        {1, 12, 1, 1, true},
        {10, 3, 1, 3, true},
        {-2, 4, 1, 4, true},
        {0, 7, 1, 7, true},
        {42, 99, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", point " + std::to_string(c.point));
        // Has to come before startLevel, since the repair is logged while the level starts.
        logs->clear();
        startLevel(c.level, c.point);
        EXPECT_EQ(stored(SavedState::level), c.startLevel);
        EXPECT_EQ(stored(SavedState::levelPointIndex), c.startPoint);
        EXPECT_EQ(text("LevelText"), std::to_string(c.startLevel) + ". Seviye");
        EXPECT_EQ(logCount("stored level " + std::to_string(c.level) + ", level point " + std::to_string(c.point) +
                           " out of range: playing level " + std::to_string(c.startLevel) + ", level point " +
                           std::to_string(c.startPoint)),
                  c.repaired ? 1 : 0);
        // Points count from 1 and characters from 0: point 4 sets index 3, giving "00010000".
        std::string only(8, '0');
        only[static_cast<std::size_t>(c.startPoint - 1)] = '1';
        EXPECT_EQ(chapters(), only) << "though the movement comes last in the file";
        EXPECT_NEAR(player().position().x, startX, 1e-3f);
    }
}

TEST_F(LevelProgressionTest, ABalloonFliesThePlayerOnAndTheGoOnLaysOutTheNextChapter) {
    startLevel(2, 3);
    setTotal(75);
    // A copy taken before the touch, so the distance flown can be measured from it later.
    const engine::Vec3 balloon = object("levelEnd").localPosition();
    touchBalloon();
    // The point goes from 3 to 4 at the touch, not at the landing, so the rating and the go-on
    // already work with 4.
    EXPECT_EQ(stored(SavedState::levelPointIndex), 4);
    EXPECT_TRUE(shown("ScoreLabel")) << "the score stays in sight through the flight";

    seconds(0.15f);
    EXPECT_EQ(player().parent(), &object("levelEnd"));
    EXPECT_FLOAT_EQ(gravity(), 0);
    EXPECT_FALSE(shown("PlayerMovement"));
    // Now 3.05 s after the touch, just short of the panel; the next 0.1 s makes 3.15 s and passes
    // its opening at 3.1 s.
    seconds(2.9f);
    EXPECT_FALSE(shown("NextLevelPanel"));
    seconds(0.1f);
    EXPECT_TRUE(shown("NextLevelPanel")) << "3.1 s after the touch";
    // Index 1 is the second picture. The real level's test shows two stars at point 4 for a total
    // of 70 and three for 90, and 75 lies between them.
    EXPECT_TRUE(rated(1)) << "75 is 35 above the base of 40";
    EXPECT_EQ(text("PuanText"), "Puanın : 75");
    seconds(1.1f);
    const engine::Vec3 flown = object("levelEnd").localPosition();
    EXPECT_NEAR(flown.x - balloon.x, 10, 1e-3f);
    EXPECT_NEAR(flown.y - balloon.y, 10, 1e-3f);

    // Undoes what the flight changed: the parent, the gravity and the switched-off movement. If
    // one were left, the player would start the next chapter still tied to the balloon, weightless
    // or unable to move.
    ChapterSave::instance->prepareNextLevel();
    EXPECT_EQ(chapters(), "00010000");
    EXPECT_NEAR(player().position().x, startX, 1e-3f);
    EXPECT_EQ(player().parent(), &object("Maps"));
    EXPECT_FLOAT_EQ(gravity(), 5.5f);
    EXPECT_TRUE(shown("PlayerMovement"));
    EXPECT_FALSE(shown("NextLevelPanel"));
    EXPECT_TRUE(shown("ScoreLabel"));
    EXPECT_EQ(stored(SavedState::score), 75) << "the best is kept on every go-on";
}

TEST_F(LevelProgressionTest, TheEighthBalloonEndsTheLevelWithoutAFlight) {
    startLevel(2, 8);
    setTotal(140);
    touchBalloon();
    EXPECT_EQ(logCount("Game End"), 1);
    EXPECT_EQ(stored(SavedState::levelPointIndex), 8);
    // The total is stored twice: bufferPuan carries it into the next level's start, score keeps it
    // as the best.
    EXPECT_EQ(stored(SavedState::bufferPuan), 140);
    EXPECT_EQ(stored(SavedState::score), 140);
    EXPECT_TRUE(shown("GameOverPanel"));
    EXPECT_TRUE(shown("NextLevelButton"));
    EXPECT_EQ(text("PanelScore"), "Puanın : 140");
    // Finished: the certificate is earned, and the panel offers it.
    EXPECT_EQ(FinishedLevels::finished(), std::vector<int>{2});
    EXPECT_EQ(FinishedLevels::bestScore(2), 140);
    EXPECT_TRUE(shown("CertificateOffer"));
    // Longer than the 3.1 s after which a flight opens its panel, so one started by mistake would
    // show here.
    seconds(4);
    EXPECT_FALSE(shown("NextLevelPanel"));
    EXPECT_EQ(player().parent(), &object("Maps"));
    EXPECT_TRUE(shown("PlayerMovement"));
}

// One balloon can report several contacts in a frame. Without the guard the point would go from 2
// to 4 and a chapter would be skipped.
TEST_F(LevelProgressionTest, TwoTouchesInOneFrameAdvanceOnce) {
    startLevel(1, 2);
    touchBalloon();
    touchBalloon();
    EXPECT_EQ(stored(SavedState::levelPointIndex), 3);
    frames(1);
    touchBalloon();  // a frame later the guard is down again
    EXPECT_EQ(stored(SavedState::levelPointIndex), 4);
}

TEST_F(LevelProgressionTest, TheNextLevelAfterTheLastIsLevelOne) {
    startLevel(8, 8);
    ChapterSave::instance->nextChapter();
    // Read before any frame runs: nextChapter just adds one, and it is the start of the reloaded
    // level that turns 9 into 1.
    EXPECT_EQ(stored(SavedState::level), 9);
    EXPECT_EQ(stored(SavedState::levelPointIndex), 1);
    frames(2);  // the reload, then its first frame
    EXPECT_EQ(stored(SavedState::level), 1);
    EXPECT_EQ(text("LevelText"), "1. Seviye");
    EXPECT_EQ(chapters(), "10000000");
}

TEST_F(LevelProgressionTest, ALostHeartPutsThePlayerAtTheStartAndLeavesTheChapters) {
    startLevel(1, 5);
    player().setPosition({8, -1.8f, 0});
    GameOver::instance->reduceHearth();
    EXPECT_NEAR(player().position().x, startX, 1e-3f);
    EXPECT_EQ(chapters(), "00001000");
}

// The menu's side of the same settings: LevelSelect only stores the choice, for a level scene
// loaded later to read.
class LevelSelectTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("level_select.json");
        frames(1);
        clearSounds();
    }
    LevelSelect& select() { return *object("LevelSelect").getComponent<LevelSelect>(); }
};

TEST_F(LevelSelectTest, AChosenLevelStartsFromItsFirstPointWithoutChangingScene) {
    // A point left from an earlier level; if setLevel kept it, level 5 would begin at its sixth
    // chapter.
    engine::settings().setInt(SavedState::levelPointIndex, 6);
    select().setLevel(5);
    EXPECT_EQ(engine::settings().getInt(SavedState::level), 5);
    EXPECT_EQ(engine::settings().getInt(SavedState::levelPointIndex), 1);
    EXPECT_EQ(plays("click"), 1);
    // Gives a requested scene change the chance to happen before the check that there was none.
    frames(1);
    EXPECT_NE(scene->findAny("LevelSelect"), nullptr) << "still the menu";
}

TEST_F(LevelSelectTest, ThePanelOpensAndClosesWithAClick) {
    select().levelPanelVisibility(true);
    EXPECT_TRUE(object("LevelPanel").activeSelf());
    select().levelPanelVisibility(false);
    EXPECT_FALSE(object("LevelPanel").activeSelf());
    EXPECT_EQ(plays("click"), 2);
}

}  // namespace
