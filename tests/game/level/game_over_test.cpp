// Hearts and the end panels: a heart lost puts the player back at the zone start, the last one
// opens the game-over panel, and a level never starts without hearts.
#include "game/level/game_over.h"

#include "level_flow_test.h"

namespace {

// Drives the hearts through the GameOver instance of a level started at level 2, point 3, and
// reads the results from the heart icons, the panels, the sounds, the logs and the stored
// settings. The checks mostly follow a call directly, with no frame between, so the effect has to
// happen inside the call itself. Only a scene load needs frames before its result can be read.
// SetUp clears the logs and sounds after the start, so the counts in a test begin at zero.
class GameOverTest : public LevelFlowTest {
protected:
    void SetUp() override {
        LevelFlowTest::SetUp();
        startLevel(2, 3);
        logs->clear();
        clearSounds();
    }
    // Looked up at every call, because restartLevel loads the scene again and a reference kept
    // from before could outlive its object.
    GameOver& hearts() { return *GameOver::instance; }
    // One character per icon, Heart0 first: with two hearts left the result is "110".
    std::string icons() {
        std::string s;
        for (const char* h : {"Heart0", "Heart1", "Heart2"}) s += shown(h) ? '1' : '0';
        return s;
    }
    // The start is at x = 2, so from x = 9 a return to it can be told from a player who never
    // moved.
    void awayFromTheStart() {
        player().setPosition({9, -1.8f, 0});
        frames(1);
    }
};

TEST_F(GameOverTest, ThreeEnemiesHideTheIconsInTurnAndTheLastOpensTheGameOverPanel) {
    setTotal(45);
    const char* after[] = {"110", "100", "000"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        awayFromTheStart();
        hearts().reduceHearth();
        EXPECT_EQ(icons(), after[i]);
        EXPECT_EQ(GameOver::getHealtCount(), 2 - i);
        EXPECT_NEAR(player().position().x, startX, 1e-4f) << "back at the zone start";
        EXPECT_EQ(plays("failure"), i + 1);
        // The log is not cleared between turns, so the two lines of each loss add up: 2, 4, then
        // 6.
        EXPECT_EQ(logCount("fixGroundTransform"), 2 * (i + 1)) << "both moving grounds put back";
        EXPECT_EQ(shown("GameOverPanel"), i == 2);
    }
    EXPECT_EQ(text("PanelScore"), "Puanın : 45");
    EXPECT_FALSE(shown("NextLevelButton"));
    EXPECT_FALSE(shown("ReplayButton"));
    EXPECT_TRUE(shown("MenuButton"));
    EXPECT_EQ(stored(SavedState::score), 45) << "the best is kept at the last heart";
    EXPECT_FALSE(shown("CertificateOffer")) << "a game over earns no certificate";
    EXPECT_EQ(stored(SavedState::finishedLevels), 0);

    clearSounds();
    // At zero the call has to do nothing: a count of -1 or another failure sound would mean the
    // loss ran again. The sounds were cleared just above, so the three earlier ones don't count
    // here.
    hearts().reduceHearth();  // nothing left to lose
    EXPECT_EQ(GameOver::getHealtCount(), 0);
    EXPECT_EQ(plays("failure"), 0);
}

// The player is made a child of the ground, as during a ride. Unless the loss hands it back to
// Maps, the ground would go on moving it after the return to the start.
TEST_F(GameOverTest, AHeartLostOnAMovingGroundEndsTheRide) {
    player().setParent(object("GravityGround1").child(0));
    hearts().reduceHearth();
    EXPECT_EQ(player().parent(), &object("Maps"));
}

// With all three hearts the pickup leaves the count at 3 but still plays its sound. The second
// half goes 3, 2, 3, so a heart really comes back.
TEST_F(GameOverTest, AHeartPickedUpComesBackUpToTheNumberOfIcons) {
    hearts().increaseHealth();
    EXPECT_EQ(GameOver::getHealtCount(), 3);
    EXPECT_EQ(icons(), "111");
    EXPECT_EQ(plays("success"), 1);

    hearts().reduceHearth();
    hearts().increaseHealth();
    EXPECT_EQ(GameOver::getHealtCount(), 3);
    EXPECT_EQ(icons(), "111");
    EXPECT_EQ(plays("success"), 2);
}

TEST_F(GameOverTest, TheLevelEndPanelShowsTheTotalAndItsTwoButtons) {
    setTotal(120);
    hearts().panelOpen(GameOver::panelStatus::endLevel);
    EXPECT_TRUE(shown("GameOverPanel"));
    EXPECT_EQ(text("PanelScore"), "Puanın : 120");
    EXPECT_TRUE(shown("NextLevelButton"));
    EXPECT_TRUE(shown("ReplayButton"));
}

TEST_F(GameOverTest, TheIconsShownAreThoseOfTheCountWhateverTheDesignShows) {
    EXPECT_EQ(icons(), "111") << "the third icon, hidden in the scene, shows the third heart";
    hearts().reduceHearth();
    hearts().restartLevel();
    frames(1);
    EXPECT_EQ(GameOver::getHealtCount(), 2) << "a replay keeps the hearts left";
    EXPECT_EQ(icons(), "110");
}

TEST_F(GameOverTest, ALevelRestartedAfterAGameOverStartsWithThreeHearts) {
    for (int i = 0; i < 3; ++i) hearts().reduceHearth();
    ASSERT_EQ(GameOver::getHealtCount(), 0);
    hearts().restartLevel();
    frames(2);  // the load, then the level's first frame
    EXPECT_EQ(GameOver::getHealtCount(), 3);
    EXPECT_EQ(icons(), "111");
    clearSounds();
    GameOver::instance->reduceHearth();
    EXPECT_EQ(plays("failure"), 1) << "an enemy costs a heart again";
    EXPECT_EQ(stored(SavedState::levelPointIndex), 3) << "at the level point reached";
}

TEST_F(GameOverTest, TheMenuButtonFillsTheHeartsAndGoesToTheMenu) {
    hearts().reduceHearth();
    hearts().closePanel();
    EXPECT_EQ(plays("click"), 1);
    // Read before the frame that brings the menu, so the refill from 2 to 3 belongs to closePanel
    // and not to the load.
    EXPECT_EQ(GameOver::getHealtCount(), 3);
    frames(1);
    EXPECT_NE(scene->findAny("Hopper"), nullptr) << "the main menu";
}

}  // namespace
