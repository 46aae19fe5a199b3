// "Kolay oyun": a lost heart puts the player at the last exam station passed in the zone, on
// the ground and clear of the enemies' beats; enemies spare the player for a moment after a hit;
// two game overs in a row at one level point bring the offer to switch it on.
#include "game/level/easy_game.h"

#include "engine/physics/box_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/preferences.h"
#include "game/level/chapter_save.h"
#include "game/level/chapters.h"
#include "game/level/enemy_patrol.h"
#include "game/level/game_over.h"
#include "game/level/zone_checkpoint.h"
#include "level_flow_test.h"

namespace {

class EasyGameTest : public LevelFlowTest {
protected:
    // Level 2, point 3: the fixture's long ground (x -20 to 40, its top at y -3) is made part of
    // the zone on show, with two stations on it.
    void SetUp() override {
        LevelFlowTest::SetUp();
        startLevel(2, 3);
        object("Ground").setParent(&object("Chapter3"));
        station("multipleChoice", 10);
        station("gapFill", 34);
    }
    void easy(int on) { store(Preferences::easyGame, on); }
    engine::GameObject& station(const char* name, float x) {
        auto& s = scene->createObject(name, engine::Layer::world, &object("Chapter3"));
        s.setPosition({x, -2, 0});
        s.addComponent<engine::BoxCollider2D>().isTrigger = true;
        return s;
    }
    // A hedgehog (or a pit) of the chapters' size; patrolling `beat` units to the right.
    engine::GameObject& danger(const char* name, engine::Vec3 at, float beat = 0) {
        auto& e = scene->createObject(name, engine::Layer::world, &object("Chapter3"));
        e.setPosition(at);
        auto& area = e.addComponent<engine::BoxCollider2D>();
        area.isTrigger = true;
        area.size = {0.8f, 0.7f};
        auto& patrol = e.addComponent<EnemyPatrol>();
        patrol.distance = beat;
        patrol.speed = beat > 0 ? 1 : 0;
        return e;
    }
    // The player walked on to x, past whatever stands before it.
    void passTo(float x) {
        player().setPosition({x, standingY, 0});
        frames(1);
    }
    float alpha() { return player().getComponent<engine::SpriteRenderer>()->color.a; }
    GameOver& hearts() { return *GameOver::instance; }
    void gameOver() {
        while (GameOver::getHealtCount() > 0) hearts().reduceHearth();
    }
    // On the fixture's ground: its top, less the bottom of the player's figure, and a hair.
    static constexpr float standingY = -3 + 1.152f + 0.02f;
};

TEST_F(EasyGameTest, AHeartLostPutsThePlayerAtTheLastStationPassedStandingAndFacingOn) {
    struct Case {
        const char* name;
        int easy;
        float passed;  // how far the player came
        float backAt;  // where a lost heart puts the player
    };
    const Case cases[] = {
        {"no station passed yet", 1, 8, startX}, {"just short of the first", 1, 9.9f, startX},
        {"the first passed", 1, 12, 10},         {"both passed", 1, 38, 34},
        {"the easy game off", 0, 38, startX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        easy(c.easy);
        GameOver::resetStatics();
        passTo(c.passed);
        player().setLocalScale({-1.8f, 1.8f, 1.8f});  // turned back, to look
        hearts().reduceHearth();
        EXPECT_NEAR(player().position().x, c.backAt, 1e-3f);
        if (c.backAt == startX) continue;
        EXPECT_NEAR(player().position().y, standingY, 1e-3f) << "on the ground under the station";
        EXPECT_GT(player().localScale().x, 0) << "facing on";
        frames(10);
        EXPECT_NEAR(player().position().y, standingY, 0.05f) << "set down in the ground, or above it";
        EXPECT_NEAR(player().position().x, c.backAt, 0.05f);
    }
}

TEST_F(EasyGameTest, ThePlaceAtAStationKeepsClearOfAnEnemysBeatOnTheSideThePlayerCameFrom) {
    easy(1);
    // Out from x 33 to 36 and back: over the station at 34.
    danger("enemy", {33, -2.6f, 0}, 3);
    frames(1);
    passTo(38.5f);
    hearts().reduceHearth();
    const float x = player().position().x;
    // The figure (0.9 wide) and the hedgehog (0.8) keep half a unit between them at its nearest.
    EXPECT_LT(x + 0.45f, 33 - 0.4f - 0.5f + 1e-3f);
    EXPECT_GT(x, 30) << "moved back no further than needed";
    EXPECT_NEAR(player().position().y, standingY, 1e-3f);

    // A station with no ground under it (a designer's slip): the zone start, as without.
    station("draganddrop", 45);
    passTo(46);
    hearts().reduceHearth();
    EXPECT_NEAR(player().position().x, startX, 1e-3f);
}

TEST_F(EasyGameTest, ANewZoneForgetsTheStationsOfTheLastOne) {
    easy(1);
    passTo(12);
    ASSERT_NE(ZoneCheckpoint::instance->lastStation(), nullptr);
    store(SavedState::levelPointIndex, 4);
    Chapters::instance->prepareLevel();
    frames(1);
    EXPECT_EQ(ZoneCheckpoint::instance->lastStation(), nullptr);
    hearts().reduceHearth();
    EXPECT_NEAR(player().position().x, startX, 1e-3f);
}

TEST_F(EasyGameTest, AfterAHitEnemiesSpareThePlayerForTwoSecondsWhilePitsDoNot) {
    struct Case {
        const char* name;
        int easy;
        const char* touched;
        bool hurts;
    };
    const Case cases[] = {
        {"an enemy, easy game", 1, "enemy", false},
        {"a pit, easy game", 1, "gameover", true},
        {"an enemy, easy game off", 0, "enemy", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seconds(2.1f);  // the last case's grace over
        easy(c.easy);
        GameOver::resetStatics();
        hearts().reduceHearth();
        frames(1);
        object("GasText").setActive(false);
        engine::GameObject& it = danger(c.touched, player().position());
        frames(3);
        EXPECT_EQ(GameOver::getHealtCount(), c.hurts ? 1 : 2);
        EXPECT_EQ(shown("GasText"), c.hurts) << "cheered on for a hit that never was";
        it.destroy();
        frames(1);
    }

    // The grace over, the next enemy hurts again.
    easy(1);
    GameOver::resetStatics();
    hearts().reduceHearth();
    seconds(2.05f);
    danger("enemy", player().position());
    frames(3);
    EXPECT_EQ(GameOver::getHealtCount(), 1);
}

TEST_F(EasyGameTest, ThePlayerBlinksWhileTheGraceLastsAndIsDrawnInFullAfter) {
    easy(1);
    hearts().reduceHearth();
    EXPECT_LT(alpha(), 0.5f) << "faded at the hit";
    seconds(0.15f);
    EXPECT_EQ(alpha(), 1);
    seconds(0.1f);
    EXPECT_LT(alpha(), 0.5f);
    seconds(1.9f);
    EXPECT_EQ(alpha(), 1);
    seconds(0.5f);
    EXPECT_EQ(alpha(), 1) << "blinks on after the grace";

    // The easy game off: no blinking at all.
    easy(0);
    hearts().reduceHearth();
    EXPECT_EQ(alpha(), 1);
}

TEST_F(EasyGameTest, TheSecondGameOverInARowAtALevelPointOffersTheEasyGame) {
    gameOver();
    EXPECT_FALSE(shown("EasyGameOffer"));
    EXPECT_EQ(stored(SavedState::gameOversInRow), 1);
    EXPECT_EQ(stored(SavedState::gameOversInRowAt), 23);

    // "Tekrar", and again all three hearts lost at the same point.
    hearts().restartLevel();
    frames(2);
    gameOver();
    EXPECT_TRUE(shown("EasyGameOffer"));
    EXPECT_EQ(stored(SavedState::gameOversInRow), 2);

    // The level end of a later play never shows it.
    hearts().panelOpen(GameOver::panelStatus::endLevel);
    EXPECT_FALSE(shown("EasyGameOffer"));
}

TEST_F(EasyGameTest, TheRowBreaksAtAnotherLevelPointAtTheBalloonAndWithTheEasyGameOn) {
    enum class Between { nothing, otherPoint, otherLevel, balloon, easyOn };
    struct Case {
        const char* name;
        Between between;
        int row;  // after the second game over
    };
    const Case cases[] = {
        {"the same point", Between::nothing, 2},
        {"another point", Between::otherPoint, 1},
        {"another level", Between::otherLevel, 1},
        {"the balloon reached, and the point played again", Between::balloon, 1},
        {"the easy game on", Between::easyOn, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        easy(0);
        store(SavedState::level, 2);
        store(SavedState::levelPointIndex, 3);
        store(SavedState::gameOversInRow, 0);
        store(SavedState::gameOversInRowAt, 0);
        GameOver::resetStatics();
        gameOver();
        switch (c.between) {
            case Between::nothing:
                break;
            case Between::otherPoint:
                store(SavedState::levelPointIndex, 4);
                break;
            case Between::otherLevel:
                store(SavedState::level, 3);
                break;
            case Between::balloon:
                ChapterSave::instance->setLevelPoint(object("levelEnd"));
                store(SavedState::levelPointIndex, 3);
                break;
            case Between::easyOn:
                easy(1);
                break;
        }
        frames(1);
        GameOver::resetStatics();
        gameOver();
        EXPECT_EQ(stored(SavedState::gameOversInRow), c.row);
        EXPECT_EQ(shown("EasyGameOffer"), c.row >= 2);
    }
}

TEST_F(EasyGameTest, TheOfferSwitchesTheEasyGameOnAndPlaysTheLevelPointAgain) {
    gameOver();
    hearts().restartLevel();
    frames(2);
    gameOver();
    ASSERT_TRUE(shown("EasyGameOffer"));
    click("EasyGameOffer");
    EXPECT_EQ(stored(Preferences::easyGame), 1);
    EXPECT_EQ(stored(SavedState::gameOversInRow), 0);
    frames(2);
    EXPECT_EQ(GameOver::getHealtCount(), 3) << "the level scene again, hearts full";
    EXPECT_FALSE(shown("GameOverPanel"));
    EXPECT_EQ(stored(SavedState::levelPointIndex), 3);
    EXPECT_TRUE(EasyGame::on());
}

// Switched on in the settings and off again before the next game over: that one starts a new row.
TEST_F(EasyGameTest, ALevelStartedWithTheEasyGameOnEndsTheRow) {
    gameOver();
    easy(1);
    hearts().restartLevel();
    frames(2);
    easy(0);
    gameOver();
    EXPECT_EQ(stored(SavedState::gameOversInRow), 1);
    EXPECT_FALSE(shown("EasyGameOffer"));
}

}  // namespace
