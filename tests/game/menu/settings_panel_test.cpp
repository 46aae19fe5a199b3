// The settings panel of the real menu, by taps: every choice is stored under its own key at once,
// the panel shows the stored values after a restart of the program, the volumes stop at 0 and
// 100, and a fullscreen switched by F11 meanwhile is shown as it is.
#include <string>

#include "engine/io/settings_store.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "game/core/preferences.h"
#include "game/core/scene_numbers.h"
#include "game_test.h"

namespace {

// Works the panel by pointer and key input, then compares what the widgets show with what the
// settings store holds, so a test fails when the two disagree.
class SettingsPanelTest : public GameTest {
protected:
    void openMenu() {
        eng->loadScene(SceneNumbers::mainMenu);
        frames(2);
    }
    void tapAt(int x, int y) {
        // The press is at 0 and the release at 0.02 in one script; the frames below let both
        // arrive before the caller checks anything.
        eng->addInput("0 pointer " + std::to_string(x) + " " + std::to_string(y) + " down\n0.02 pointer " +
                      std::to_string(x) + " " + std::to_string(y) + " up\n");
        frames(3);
    }
    void tapOn(const std::string& name) {
        // The object's position serves as the pointer position, with fractions dropped by the
        // casts.
        const engine::Vec3 p = object(name).position();
        tapAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void openSettings() {
        tapOn("SettingsButton");
        // A failed ASSERT leaves only this helper, so the calling test would still go on.
        ASSERT_TRUE(object("SettingsPanel").activeInHierarchy());
    }
    bool on(const std::string& toggle) { return object(toggle).getComponent<engine::Toggle>()->isOn(); }
    std::string text(const std::string& name) { return object(name).getComponent<engine::UiText>()->text; }
    bool shown(const std::string& name) { return object(name).activeInHierarchy(); }
    // The -1 tells a key that was never stored from one stored as 0, which is what a switched-off
    // toggle expects.
    int stored(const char* key) { return engine::settings().getInt(key, -1); }
};

TEST_F(SettingsPanelTest, EveryChoiceIsStoredAtOnceAndShownAgainAfterARestart) {
    openMenu();
    openSettings();
    EXPECT_TRUE(on("SettingsEffects"));
    EXPECT_TRUE(on("SettingsMusic"));
    EXPECT_FALSE(on("SettingsFullscreen"));
    EXPECT_EQ(text("EffectsVolume"), "%100");
    EXPECT_TRUE(shown("TouchChoice0Mark"));
    EXPECT_TRUE(shown("TouchSize1Mark"));

    tapOn("SettingsEffects");
    // Two taps, off and on again: the expected 1 must really have been written, since a missing
    // key would read as -1.
    tapOn("SettingsMusic");
    tapOn("SettingsMusic");
    tapOn("SettingsFullscreen");
    // Each tap takes off ten: 100, 90, 80, 70.
    for (int i = 0; i < 3; ++i) tapOn("EffectsQuieter");
    tapOn("MusicQuieter");
    tapOn("TouchChoice2");
    tapOn("TouchSize2");
    const struct {
        const char* key;
        int value;
    } expected[] = {{Preferences::effectsOn, 0},      {Preferences::musicOn, 1},      {Preferences::fullscreen, 1},
                    {Preferences::effectsVolume, 70}, {Preferences::musicVolume, 90}, {Preferences::touchControls, 2},
                    {Preferences::touchSize, 2}};
    for (auto& e : expected) EXPECT_EQ(stored(e.key), e.value) << e.key;

    quit();
    startEngine(false);
    // Checked before the menu is opened, so the panel cannot have written these values back
    // itself.
    for (auto& e : expected) EXPECT_EQ(stored(e.key), e.value) << e.key << " after the restart";
    openMenu();
    openSettings();
    EXPECT_FALSE(on("SettingsEffects"));
    EXPECT_TRUE(on("SettingsMusic"));
    EXPECT_TRUE(on("SettingsFullscreen"));
    EXPECT_EQ(text("EffectsVolume"), "%70");
    EXPECT_EQ(text("MusicVolume"), "%90");
    EXPECT_FALSE(shown("TouchChoice0Mark"));
    EXPECT_TRUE(shown("TouchChoice2Mark"));
    EXPECT_FALSE(shown("TouchSize1Mark"));
    EXPECT_TRUE(shown("TouchSize2Mark"));
}

TEST_F(SettingsPanelTest, VolumesStopAtNothingAndAtFullAndComeBackOntoTheirSteps) {
    openMenu();
    openSettings();
    // Ten taps go from 100 to 0; the other two must change nothing. The way up is overrun in the
    // same manner.
    for (int i = 0; i < 12; ++i) tapOn("MusicQuieter");
    EXPECT_EQ(stored(Preferences::musicVolume), 0);
    EXPECT_EQ(text("MusicVolume"), "%0");
    for (int i = 0; i < 12; ++i) tapOn("MusicLouder");
    EXPECT_EQ(stored(Preferences::musicVolume), 100);
    // A value written by hand between the steps, and one out of range.
    engine::settings().setInt(Preferences::effectsVolume, 43);
    // From 43 the step goes to the next multiple of ten, 50, and not to 53.
    tapOn("EffectsLouder");
    EXPECT_EQ(stored(Preferences::effectsVolume), 50);
    engine::settings().setInt(Preferences::effectsVolume, 250);
    frames(1);
    EXPECT_EQ(text("EffectsVolume"), "%100");
    // The step starts from the 100 that is shown, not from the stored 250, so one tap gives 90 and
    // not 240.
    tapOn("EffectsQuieter");
    EXPECT_EQ(stored(Preferences::effectsVolume), 90);
}

TEST_F(SettingsPanelTest, FullscreenSwitchedByF11MeanwhileIsShownAsItIs) {
    openMenu();
    openSettings();
    tap(engine::Key::f11);
    frames(2);
    EXPECT_EQ(stored(Preferences::fullscreen), 1);
    EXPECT_TRUE(on("SettingsFullscreen"));
    // This tap also proves the toggle had followed the key: one still off would have switched on
    // and stored 1.
    tapOn("SettingsFullscreen");
    EXPECT_EQ(stored(Preferences::fullscreen), 0);
    tapOn("SettingsClose");
    EXPECT_FALSE(shown("SettingsPanel"));
}

// "Soruları sesli oku" never chosen reads aloud at levels 1 and 2: the switch shows what the level
// chosen now gets, and a tap stores a choice of its own that holds at every level.
TEST_F(SettingsPanelTest, ReadingAloudShowsWhatTheLevelGetsUntilChosenAndTheEasyGameIsStored) {
    struct Case {
        int readAloud;  // stored
        int level;      // stored; 0 for none chosen yet
        bool shownOn;
    };
    const Case cases[] = {{-1, 0, true},  {-1, 1, true}, {-1, 2, true}, {-1, 3, false},
                          {-1, 8, false}, {0, 1, false}, {1, 7, true}};
    openMenu();
    openSettings();
    EXPECT_TRUE(on("SettingsReadAloud")) << "a fresh device, no level chosen: the first level reads aloud";
    for (const Case& c : cases) {
        engine::settings().setInt(Preferences::readAloud, c.readAloud);
        engine::settings().setInt("level", c.level);
        frames(1);
        EXPECT_EQ(on("SettingsReadAloud"), c.shownOn) << c.readAloud << " at level " << c.level;
    }
    // Shown off at level 3: a tap turns it on for every level.
    engine::settings().setInt(Preferences::readAloud, -1);
    engine::settings().setInt("level", 3);
    frames(1);
    tapOn("SettingsReadAloud");
    EXPECT_EQ(stored(Preferences::readAloud), 1);
    engine::settings().setInt("level", 1);
    tapOn("SettingsReadAloud");
    EXPECT_EQ(stored(Preferences::readAloud), 0) << "off even where it would read by level";
    EXPECT_FALSE(on("SettingsReadAloud"));

    EXPECT_FALSE(on("SettingsEasyGame"));
    tapOn("SettingsEasyGame");
    EXPECT_EQ(stored(Preferences::easyGame), 1);
    tapOn("SettingsEasyGame");
    EXPECT_EQ(stored(Preferences::easyGame), 0);
}

}  // namespace
