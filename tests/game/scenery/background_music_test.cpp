// The background tune: looping from the first frame, lowered while an exam panel is open (and
// only then), stopped with its scene; in the real menu and level scenes too.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/io/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/core/preferences.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/level/ui_manager_level_scene.h"
#include "game_test.h"

namespace {

// The fixture keeps two records of the sound side: `sounds`, read through of(), tells which clips
// were started and stopped, and `heard` collects the volumes passed to its own listener. A test
// that counts changes must know where `heard` stands, or clear it first.
class BackgroundMusicTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The callback holds `this`, so the listener has to be removed before the fixture goes;
        // the number kept in `volumes` is what TearDown needs for that.
        volumes = engine::addVolumeListener([this](const engine::SoundEvent& e) { heard.push_back(e.volume); });
    }
    void TearDown() override {
        engine::removeVolumeListener(volumes);
        GameTest::TearDown();
    }
    // Looks the object up on every call, so after a scene change it gives the source of the new
    // scene. The scene must hold a "Music" object with an AudioSource, as neither step is checked.
    engine::AudioSource& music() { return *object("Music").getComponent<engine::AudioSource>(); }
    // Keeps the order of the events, so a tune that started and then stopped gives two entries:
    // [0] with play true and [1] with play false.
    std::vector<engine::SoundEvent> of(const std::string& clip) const {
        std::vector<engine::SoundEvent> out;
        for (auto& e : sounds)
            if (e.clip == clip) out.push_back(e);
        return out;
    }

    int volumes = 0;
    std::vector<float> heard;  // every volume change of a playing source, as heard
};

TEST_F(BackgroundMusicTest, StartsLoopingOnTheFirstFrameAndOutlastsItsClip) {
    load("music_level.json");
    EXPECT_TRUE(of("level").empty()) << "nothing before the first frame";
    frames(1);
    auto played = of("level");
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].play);
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].object, "Music");
    seconds(25);  // the clip is 20 s long
    EXPECT_TRUE(music().isPlaying());
    // Still the single start event: going round the loop is not reported as another play.
    EXPECT_EQ(of("level").size(), 1u);
}

TEST_F(BackgroundMusicTest, AnExamPanelLowersTheTuneUntilItClosesAndTheMusicSettingStillCounts) {
    load("music_level.json");
    frames(2);
    engine::GameObject& panel = object("MultipleChoicePanel");
    UIManagerLevelScene& ui = *UIManagerLevelScene::instance;

    ui.panelVisibility(panel, true);
    ui.panelVisibility(panel, true);                 // the exam's own switch raises the event once more
    EXPECT_NEAR(music().heardVolume(), 0.2f, 1e-6);  // 0.8 of its own, a quarter of that
    // Changed while the panel is open, so both factors must hold together: 0.8 * 0.5 * 0.25 = 0.1.
    // Closing then takes away only the quarter and leaves 0.8 * 0.5 = 0.4, not the 0.8 from
    // before.
    engine::settings().setInt(Preferences::musicVolume, 50);
    ui.panelVisibility(panel, false);
    EXPECT_NEAR(music().heardVolume(), 0.4f, 1e-6);
    EXPECT_TRUE(music().isPlaying());
    // One entry each for the opening, the setting and the closing. The repeated opening adds none;
    // had it lowered the tune twice, a 0.05 would stand here.
    EXPECT_EQ(heard, (std::vector<float>{0.2f, 0.1f, 0.4f}));

    // The next-level panel is no exam: the tune stays as it is.
    heard.clear();
    ui.nextLevelPanelVisibility(true);
    EXPECT_TRUE(heard.empty());
}

TEST_F(BackgroundMusicTest, TheTuneStopsWithItsScene) {
    load("music_level.json");
    frames(2);
    load("level_panels.json");
    // Read from the recorded events, since the first scene and its source are gone by now.
    auto played = of("level");
    ASSERT_EQ(played.size(), 2u);
    EXPECT_FALSE(played[1].play);
}

TEST_F(BackgroundMusicTest, TheRealMenuPlaysItsTuneAndTheRealLevelLowersItsOwnUnderAnExam) {
    eng->loadScene(SceneNumbers::mainMenu);
    frames(2);
    ASSERT_EQ(of("menu").size(), 1u);
    EXPECT_TRUE(of("menu")[0].loop);

    // Level and point are stored before the load, so the level scene finds them from its start.
    engine::settings().setInt(SavedState::level, 1);
    engine::settings().setInt(SavedState::levelPointIndex, 1);
    eng->loadScene(SceneNumbers::levelScene);
    frames(2);
    auto menu = of("menu");
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_FALSE(menu[1].play) << "the menu's tune stops when the level loads";
    auto level = of("level");
    ASSERT_EQ(level.size(), 1u);
    EXPECT_TRUE(level[0].loop);

    // Measured, not written as a number, so the real scene's volume can be retuned without
    // touching this test.
    const float full = music().heardVolume();
    UIManagerLevelScene& ui = *UIManagerLevelScene::instance;
    ui.panelVisibility(*ui.multipleChoiceExamPanel, true);
    EXPECT_LT(music().heardVolume(), full * 0.5f);
    ui.panelVisibility(*ui.multipleChoiceExamPanel, false);
    // Exact on purpose: closing must bring back the very same volume, with no rounding left over
    // from lowering and raising it.
    EXPECT_EQ(music().heardVolume(), full);
}

TEST_F(BackgroundMusicTest, TheMenusSettingsPanelTurnsTheTuneAtOnce) {
    eng->loadScene(SceneNumbers::mainMenu);
    frames(2);
    // The source's own volume, before the music setting is applied. The checks below compare with
    // it, which needs the setting to stand at 100 when the scene loads.
    const float own = music().volume;
    object("SettingsPanel").setActive(true);
    frames(1);
    engine::Toggle& musicSwitch = *object("SettingsMusic").getComponent<engine::Toggle>();

    musicSwitch.setIsOn(false);
    EXPECT_EQ(music().heardVolume(), 0.0f);
    EXPECT_TRUE(music().isPlaying()) << "muted, not stopped";
    musicSwitch.setIsOn(true);
    EXPECT_FLOAT_EQ(music().heardVolume(), own);
    // Two steps quieter: 80 of 100.
    for (int i = 0; i < 2; ++i) engine::invokeAll(object("MusicQuieter").getComponent<engine::Button>()->onClick);
    EXPECT_FLOAT_EQ(music().heardVolume(), own * 0.8f);
    EXPECT_EQ(of("menu").size(), 1u) << "the tune never restarts";
}

}  // namespace
