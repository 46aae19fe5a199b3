// The player's sound settings as heard: effects and music muted or scaled, from the scene's first
// frame and at once when a setting is written while they play. What counts is what the audio
// backend was told, the volume a sound card would play at.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/null_audio_backend.h"
#include "engine/io/settings_store.h"
#include "game/core/preferences.h"
#include "game/core/saved_state.h"
#include "game/core/sound_manager.h"
#include "game_test.h"

namespace {

class SoundPreferencesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::nullAudioBackend().clearCalls();
        volumes = engine::addVolumeListener([this](const engine::SoundEvent& e) { volumeEvents.push_back(e); });
    }
    void TearDown() override {
        engine::removeVolumeListener(volumes);
        GameTest::TearDown();
    }
    // The volume the backend was last told for the voice that last played `clip` ("music/level.wav"),
    // -1 when it never played.
    static float heard(const std::string& clip) {
        int voice = -1;
        float volume = -1;
        for (const engine::AudioCall& c : engine::nullAudioBackend().calls()) {
            if (c.kind == engine::AudioCall::Kind::play && c.clipPath.ends_with(clip)) {
                voice = c.voice;
                volume = c.volume;
            } else if (c.kind == engine::AudioCall::Kind::setVolume && c.voice == voice) {
                volume = c.volume;
            }
        }
        return volume;
    }
    static int playsOf(const std::string& clip) {
        int n = 0;
        for (const engine::AudioCall& c : engine::nullAudioBackend().calls())
            n += c.kind == engine::AudioCall::Kind::play && c.clipPath.ends_with(clip);
        return n;
    }
    void startLevel() {
        load("music_level.json");
        frames(2);
        SoundManager::instance->playSound(4, true);  // the exam loop, an effect at 0.5 of its own
    }
    static void set(const char* key, int value) { engine::settings().setInt(key, value); }
    // A new engine on an empty data folder: no sound setting was ever written.
    void freshDevice() {
        eng.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        startEngine(false);
        set(SavedState::resetScene, 1);
        engine::nullAudioBackend().clearCalls();
    }

    int volumes = 0;
    std::vector<engine::SoundEvent> volumeEvents;
};

TEST_F(SoundPreferencesTest, StoredSettingsGovernBothGroupsFromTheFirstFrame) {
    // The music's own volume is 0.8, the exam loop's 0.5; a key left out is never written.
    constexpr int absent = -1000;
    struct Case {
        const char* what;
        int effectsOn, effectsVolume, musicOn, musicVolume;
        float effects, music;
    } cases[] = {
        {"a fresh installation", absent, absent, absent, absent, 0.5f, 0.8f},
        {"effects off", 0, absent, absent, absent, 0.0f, 0.8f},
        {"effects off keeps no volume", 0, 70, 1, 100, 0.0f, 0.8f},
        {"effects at 40", 1, 40, absent, absent, 0.2f, 0.8f},
        {"music off", absent, absent, 0, 60, 0.5f, 0.0f},
        {"music at 25", absent, absent, 1, 25, 0.5f, 0.2f},
        {"a volume past the scale is full", absent, 150, absent, absent, 0.5f, 0.8f},
        {"a volume below it is silence", absent, absent, absent, -5, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshDevice();
        const std::pair<const char*, int> keys[] = {{Preferences::effectsOn, c.effectsOn},
                                                    {Preferences::effectsVolume, c.effectsVolume},
                                                    {Preferences::musicOn, c.musicOn},
                                                    {Preferences::musicVolume, c.musicVolume}};
        for (auto [key, value] : keys)
            if (value != absent) set(key, value);
        startLevel();
        EXPECT_NEAR(heard("sounds/exam_loop.wav"), c.effects, 1e-6);
        EXPECT_NEAR(heard("music/level.wav"), c.music, 1e-6);
    }
}

TEST_F(SoundPreferencesTest, ASettingWrittenWhilePlayingIsHeardAtOnceWithoutRestartingAnything) {
    startLevel();
    ASSERT_EQ(playsOf("music/level.wav"), 1);
    volumeEvents.clear();

    set(Preferences::musicVolume, 50);  // no frame in between
    EXPECT_NEAR(heard("music/level.wav"), 0.4f, 1e-6);
    EXPECT_NEAR(heard("sounds/exam_loop.wav"), 0.5f, 1e-6);
    set(Preferences::effectsOn, 0);
    EXPECT_NEAR(heard("sounds/exam_loop.wav"), 0.0f, 1e-6);
    set(Preferences::musicOn, 0);
    EXPECT_NEAR(heard("music/level.wav"), 0.0f, 1e-6);
    frames(60);
    // Muted is not stopped: turned back on, the tune goes on where it is.
    set(Preferences::musicOn, 1);
    set(Preferences::effectsOn, 1);
    EXPECT_NEAR(heard("music/level.wav"), 0.4f, 1e-6);
    EXPECT_NEAR(heard("sounds/exam_loop.wav"), 0.5f, 1e-6);
    EXPECT_EQ(playsOf("music/level.wav"), 1);
    EXPECT_EQ(playsOf("sounds/exam_loop.wav"), 1);

    // The trace hears each change once, with the volume it is heard at.
    std::vector<std::pair<std::string, float>> told;
    for (auto& e : volumeEvents) told.emplace_back(e.clip, e.volume);
    EXPECT_EQ(told, (std::vector<std::pair<std::string, float>>{
                        {"level", 0.4f}, {"exam_loop", 0.0f}, {"level", 0.0f}, {"level", 0.4f}, {"exam_loop", 0.5f}}));

    // An unrelated key leaves the audio alone.
    volumeEvents.clear();
    set(Preferences::touchSize, 2);
    EXPECT_TRUE(volumeEvents.empty());
}

TEST_F(SoundPreferencesTest, EffectsStartedWhileMutedPlaySilentlyAndStillReachTheTrace) {
    set(Preferences::effectsOn, 0);
    load("music_level.json");
    frames(2);
    clearSounds();
    SoundManager::instance->playSound(5, false);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].clip, "jump");
    EXPECT_EQ(sounds[0].volume, 0.0f);
    EXPECT_EQ(heard("sounds/jump.wav"), 0.0f);
}

}  // namespace
