// The pause panel of the real level scene: what pauses and what goes on, by keys, pad, focus and
// taps; the game standing still under it with an exam panel kept open behind; its switches and
// its help by keys alone; "Ana Menü" keeping the best score; the on-screen controls as set up.
#include "game/level/pause_menu.h"

#include <string>

#include "engine/app/window_memory.h"
#include "engine/core/input.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/preferences.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/level/score.h"
#include "game/level/ui_manager_level_scene.h"
#include "game/player/player_movement.h"
#include "game_test.h"

namespace {

// Switches touch mode for the life of a scope. The destructor runs even when a failed ASSERT
// returns early, so the mode cannot leak into the next test. It sets the mode to off, not to its
// earlier value, so two of these must not overlap.
struct TouchMode {
    explicit TouchMode(bool on) { engine::setTouchMode(on); }
    ~TouchMode() { engine::setTouchMode(false); }
};

// SetUp only stores the settings and leaves the loading to play(), so a test can first choose its
// touch mode and preferences.
class PauseMenuTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::settings().setInt(SavedState::resetScene, 1);
        engine::settings().setInt(SavedState::level, 1);
        engine::settings().setInt(SavedState::levelPointIndex, 1);
    }
    // Loads the level scene by its number and may be called many times in one test; each call
    // gives a fresh, unpaused scene.
    void play() {
        eng->loadScene(SceneNumbers::levelScene);
        frames(2);
    }
    // Each script line begins with a time, which puts the release after the press. The frames that
    // follow let the game take in both before the test looks at the result.
    void input(const std::string& script) {
        eng->addInput(script);
        frames(3);
    }
    void tapAt(int x, int y) {
        input("0 pointer " + std::to_string(x) + " " + std::to_string(y) + " down\n0.02 pointer " + std::to_string(x) +
              " " + std::to_string(y) + " up\n");
    }
    // Looks at the whole hierarchy: an active object under a hidden parent counts as not shown,
    // which suits pages and buttons nested in panels.
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    bool paused() { return scene->paused(); }
};

// The panel's buttons on the 1280x720 screen.
constexpr int resumeX = 640, resumeY = 210;
constexpr int menuX = 820, menuY = 550;

// Every case loads the scene anew, holds the right arrow across the pause and lets go of it at the
// end, so the next case starts with no key down.
TEST_F(PauseMenuTest, EscapeStartAFocusLossAndThePauseButtonPauseAndTheWalkWaits) {
    TouchMode touch(true);  // the pause button is on screen
    const struct Case {
        const char* how;
        const char* pause;
    } cases[] = {
        {"Escape", "0 key escape down\n0.02 key escape up\n"},
        {"the pad's Start", "0 pad start down\n0.02 pad start up\n"},
        {"the window's focus lost", "0 focus lost\n"},
        {"the pause button", "0 pointer 1210 170 down\n0.02 pointer 1210 170 up\n"},
    };
    for (const Case& c : cases) {
        play();
        ASSERT_TRUE(shown("PauseButton"));
        hold(engine::Key::right);
        frames(20);
        input(c.pause);
        ASSERT_TRUE(paused()) << c.how;
        EXPECT_TRUE(shown("PausePanel")) << c.how;
        // Read once the pause has begun and compared exactly, without a tolerance, since 90 frames
        // under the pause must not move the player at all.
        const float x = position("Player").x;
        frames(90);
        EXPECT_EQ(position("Player").x, x) << c.how << ": the held arrow walks no further";
        tapAt(resumeX, resumeY);
        EXPECT_FALSE(paused()) << c.how << ": \"Devam\"";
        EXPECT_FALSE(shown("PausePanel"));
        frames(10);
        // No new press is sent: the arrow held since before the pause has to move the player by
        // itself.
        EXPECT_GT(position("Player").x, x) << c.how << ": walking again";
        release(engine::Key::right);
        frames(2);
    }
}

TEST_F(PauseMenuTest, EscapeOrStartAgainGoesOnAndAnOpenExamPanelStaysBehind) {
    play();
    // Opening the exam panel also freezes the player, a state apart from the pause, which is why
    // it is checked again after going on.
    UIManagerLevelScene::instance->panelVisibility(object("MultipleChoicePanel"), true);
    frames(2);
    ASSERT_TRUE(shown("MultipleChoicePanel"));
    for (const char* key : {"escape", "start"}) {
        // The key is compared as a std::string, because comparing two char pointers would compare
        // addresses and not text.
        const std::string down = std::string(key == std::string("escape") ? "0 key escape" : "0 pad start") + " down\n";
        const std::string up =
            std::string(key == std::string("escape") ? "0.02 key escape" : "0.02 pad start") + " up\n";
        // The same press serves both ways: the first pauses, the second goes on.
        input(down + up);
        ASSERT_TRUE(paused()) << key;
        EXPECT_TRUE(shown("MultipleChoicePanel")) << "the exam panel stays open behind";
        input(down + up);
        EXPECT_FALSE(paused()) << key;
        EXPECT_TRUE(shown("MultipleChoicePanel"));
        EXPECT_TRUE(PlayerMovement::frozen()) << "the exam still holds the player";
    }
}

TEST_F(PauseMenuTest, TheKeysAloneWorkThePanelItsSwitchesAndItsHelp) {
    play();
    input("0 key escape down\n0.02 key escape up\n");
    // Sends one key down and up and runs the frames, so each press is handled before the next one
    // moves the focus.
    auto press = [&](const char* key) { input(std::string("0 key ") + key + " down\n0.02 key " + key + " up\n"); };
    // "Devam" has the focus first; one down is the sound effects switch.
    press("down");
    press("return");
    // The default of 1 stands for "on" when nothing is stored, so reading 0 shows that the switch
    // wrote its value.
    EXPECT_EQ(engine::settings().getInt(Preferences::effectsOn, 1), 0);
    // The focus stays where the last press left it, so the steps add up: one down from "Devam" is
    // the effects, two the music, three the help. A new button in between would shift them.
    press("down");
    press("space");
    EXPECT_EQ(engine::settings().getInt(Preferences::musicOn, 1), 0);
    press("down");
    press("return");
    ASSERT_TRUE(shown("HelpPanel"));
    EXPECT_TRUE(shown("KeysHelp")) << "played with the keys: the keys' page";
    EXPECT_FALSE(shown("TouchHelp"));
    EXPECT_FALSE(shown("PadHelp"));
    press("escape");
    EXPECT_FALSE(shown("HelpPanel")) << "Escape closes the help first";
    EXPECT_TRUE(paused());
    // Sent without moving the focus first: closing the help must bring it back to "Devam", or this
    // press would work another control.
    press("return");
    EXPECT_FALSE(paused()) << "the focus is back on \"Devam\"";
}

// The device used last decides the page, not touch mode alone: the last case has touch mode on,
// yet a pad press brings up the pad's page.
TEST_F(PauseMenuTest, TheHelpShowsTheControlsOfTheDeviceInUse) {
    const struct Case {
        const char* device;
        bool touch;
        const char* lastInput;
        const char* page;
    } cases[] = {
        {"keyboard", false, "0 key left down\n0.02 key left up\n", "KeysHelp"},
        {"touch screen", true, "0 pointer 640 600 down\n0.02 pointer 640 600 up\n", "TouchHelp"},
        {"game pad", false, "0 pad left down\n0.02 pad left up\n", "PadHelp"},
        {"game pad on a touch screen", true, "0 pad left down\n0.02 pad left up\n", "PadHelp"},
    };
    for (const Case& c : cases) {
        TouchMode touch(c.touch);
        play();
        input(c.lastInput);
        // Paused by a direct call, not with Escape, because a key press would make the keyboard
        // the device used last.
        PauseMenu::instance->pause();
        PauseMenu::instance->helpVisibility(true);
        frames(1);
        // Checks all three pages in each case, so a second page left open beside the right one
        // fails too.
        for (const char* page : {"KeysHelp", "TouchHelp", "PadHelp"})
            EXPECT_EQ(shown(page), std::string(page) == c.page) << c.device << ": " << page;
    }
}

TEST_F(PauseMenuTest, AnaMenuKeepsTheBestScoreAndLetsGoOfAnExamsFreeze) {
    play();
    UIManagerLevelScene::instance->panelVisibility(object("MultipleChoicePanel"), true);
    // setScore() adds to the score, and the level has just started, so the total is 70.
    Score::instance->setScore(70);
    frames(2);
    input("0 key escape down\n0.02 key escape up\n");
    ASSERT_TRUE(paused());
    tapAt(menuX, menuY);
    frames(2);
    EXPECT_EQ(scene->name(), "scenes/menu.json");
    EXPECT_EQ(engine::settings().getInt(SavedState::score), 70) << "as when the program quits";
    // The freeze is read through a static function, not from a scene's object, so loading the menu
    // does not by itself end it.
    EXPECT_FALSE(PlayerMovement::frozen()) << "the next level must not start frozen";
}

// With choice 0 the controls follow touch mode; with 1 they are shown and with 2 hidden, whatever
// the mode. The mode and the choice are set before play(), so the scene starts with them.
TEST_F(PauseMenuTest, TheOnScreenControlsFollowTheirSettingAndTheHintDescribesThem) {
    const struct Case {
        int choice;  // 0 automatic, 1 always, 2 never
        bool touchMode;
        bool shown;
    } cases[] = {{0, false, false}, {0, true, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        TouchMode touch(c.touchMode);
        engine::settings().setInt(Preferences::touchControls, c.choice);
        play();
        EXPECT_EQ(shown("MobileInput"), c.shown) << c.choice << " " << c.touchMode;
        EXPECT_EQ(shown("PauseButton"), c.shown);
        const std::string hint = object("SpeakCloudText").getComponent<engine::UiText>()->text;
        // The hint must mention "tuş" exactly when the controls are hidden. With c.shown true the
        // search has to find nothing, and with it false it has to find the word.
        EXPECT_EQ(hint.find("tuş") == std::string::npos, c.shown) << "keys only for the keys: " << hint;
    }
    const struct Size {
        int choice;
        float scale;
    } sizes[] = {{0, 0.75f}, {1, 1.0f}, {2, 1.2f}};
    // The last case above left the controls' choice at 2, so the buttons are hidden here; their
    // scale is set all the same and can be read from them.
    for (const Size& s : sizes) {
        engine::settings().setInt(Preferences::touchSize, s.choice);
        play();
        for (const char* b : {"LeftButton", "JumpButton", "ClimbButton", "PauseButton"})
            EXPECT_FLOAT_EQ(object(b).localScale().x, s.scale) << b;
    }
}

// EXPECT_STREQ compares the text of the two constants, not their addresses. If a key differed, the
// panel would write a setting that the engine never reads.
TEST(PreferenceKeysTest, TheEngineRemembersTheWindowUnderTheGamesOwnKeys) {
    // The settings panel writes the game's key and the engine follows its own: they are one.
    EXPECT_STREQ(Preferences::fullscreen, engine::windowKeys::fullscreen);
    EXPECT_STREQ(Preferences::windowX, engine::windowKeys::x);
    EXPECT_STREQ(Preferences::windowY, engine::windowKeys::y);
    EXPECT_STREQ(Preferences::windowWidth, engine::windowKeys::width);
    EXPECT_STREQ(Preferences::windowHeight, engine::windowKeys::height);
}

}  // namespace
