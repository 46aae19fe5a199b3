// The effects and music groups: a group's volume scales what its sources are heard at, reaches
// those already playing at once, and is named in scene files.
#include "engine/audio/audio_bus.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/engine_types.h"
#include "engine/app/scene_file.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// Listens to both kinds of sound event and also reads the null backend's call list, so a test can
// compare what listeners hear of with what the backend was told. Group volumes, asset roots and
// the backend are shared beyond one test, hence the resets before and the restoring after.
struct AudioBusTest : testing::Test {
    TempFolder assets;
    std::vector<std::string> savedRoots;
    std::vector<SoundEvent> plays, volumes;
    int playListener = 0, volumeListener = 0;
    Scene scene;

    void SetUp() override {
        resetTime();
        resetStatics();
        registerEngineTypes();
        savedRoots = assetRoots();
        // The temporary folder goes in front of the existing roots; the saved list puts them back
        // afterwards.
        assetRoots().insert(assetRoots().begin(), assets.path.string());
        // Not a readable WAV: the null backend takes it as ended at once unless it loops.
        std::filesystem::create_directories(assets.path / "sounds");
        // The stream is a temporary, so the file is closed and complete by the end of this
        // statement, before a clip is loaded from it.
        std::ofstream(assets.path / "sounds/tune.wav") << "RIFF";
        nullAudioBackend().clearCalls();
        playListener = addSoundListener([this](const SoundEvent& e) { plays.push_back(e); });
        volumeListener = addVolumeListener([this](const SoundEvent& e) { volumes.push_back(e); });
    }
    void TearDown() override {
        // The listeners captured `this`, so they have to go before the fixture does.
        removeSoundListener(playListener);
        removeVolumeListener(volumeListener);
        assetRoots() = savedRoots;
        resetStatics();
    }
    // Looping is what keeps these sources playing: the clip is unreadable, so without it they
    // would have ended before a group volume could reach them.
    AudioSource& source(const char* object, AudioBus bus, float volume) {
        auto& s = scene.createObject(object).addComponent<AudioSource>();
        s.clip = loadClip("sounds/tune.wav");
        s.bus = bus;
        s.volume = volume;
        s.loop = true;
        return s;
    }
    // What the backend was last told for the voice of the last play of all.
    static float lastVolumeOfVoice(int voice) {
        // -1 lies outside the volume range, so a voice that was never told a volume cannot pass
        // for a muted one. Later calls overwrite earlier ones, which leaves the latest.
        float v = -1;
        for (auto& c : nullAudioBackend().calls())
            if (c.voice == voice && (c.kind == AudioCall::Kind::play || c.kind == AudioCall::Kind::setVolume))
                v = c.volume;
        return v;
    }
    // Gives the newest voice, so it has to be asked right after the play() in question; -1 means
    // nothing was played.
    static int voiceOfLastPlay() {
        int voice = -1;
        for (auto& c : nullAudioBackend().calls())
            if (c.kind == AudioCall::Kind::play) voice = c.voice;
        return voice;
    }
};

TEST_F(AudioBusTest, AGroupScalesItsOwnSourcesOnlyAndReachesThoseAlreadyPlaying) {
    AudioSource& tune = source("Music", AudioBus::music, 0.5f);
    AudioSource& click = source("Click", AudioBus::effects, 0.8f);
    tune.play();
    const int tuneVoice = voiceOfLastPlay();
    click.play();
    const int clickVoice = voiceOfLastPlay();

    // What is heard is source volume times group volume: 0.5 * 0.5 = 0.25 for the tune, while the
    // click stays at 0.8 and sends no volume event.
    setBusVolume(AudioBus::music, 0.5f);
    EXPECT_FLOAT_EQ(lastVolumeOfVoice(tuneVoice), 0.25f);
    EXPECT_FLOAT_EQ(lastVolumeOfVoice(clickVoice), 0.8f);
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes[0].object, "Music");
    EXPECT_FLOAT_EQ(volumes[0].volume, 0.25f);

    // The same volume again is nothing new; the source's own volume still counts.
    setBusVolume(AudioBus::music, 0.5f);
    // Now 1.0 * 0.5 = 0.5. The count of two below proves that repeating the group volume sent no
    // event, since this call accounts for the second.
    tune.setVolume(1.0f);
    EXPECT_FLOAT_EQ(lastVolumeOfVoice(tuneVoice), 0.5f);
    ASSERT_EQ(volumes.size(), 2u);

    // Out of range is clamped; a play while muted is still a play, heard at nothing.
    setBusVolume(AudioBus::effects, -3.0f);
    EXPECT_EQ(busVolume(AudioBus::effects), 0.0f);
    // Drops the two earlier plays so that index 0 is the muted one.
    plays.clear();
    click.play();
    ASSERT_EQ(plays.size(), 1u);
    // The event carries the volume as heard, 0.8 * 0 = 0, not the source's own 0.8.
    EXPECT_EQ(plays[0].volume, 0.0f);
    EXPECT_EQ(lastVolumeOfVoice(voiceOfLastPlay()), 0.0f);
    setBusVolume(AudioBus::effects, 7.0f);
    EXPECT_EQ(busVolume(AudioBus::effects), 1.0f);
}

TEST_F(AudioBusTest, SilentAndDestroyedSourcesAreLeftAloneWhenAGroupTurns) {
    // Three ways of being silent when the group changes: not yet played, stopped, and destroyed
    // while playing.
    AudioSource& never = source("Never", AudioBus::music, 1.0f);
    AudioSource& stopped = source("Stopped", AudioBus::music, 1.0f);
    stopped.play();
    stopped.stop();
    AudioSource& gone = source("Gone", AudioBus::music, 1.0f);
    gone.play();
    gone.gameObject().destroy();
    // A whole frame passes after destroy() before the group changes, and the calls made so far are
    // then cleared.
    scene.frame(1 / 60.0f);
    nullAudioBackend().clearCalls();

    setBusVolume(AudioBus::music, 0.3f);
    EXPECT_TRUE(volumes.empty()) << "no one is heard at another volume";
    EXPECT_FALSE(never.isPlaying());
    // A source played afterwards starts at the group's volume.
    never.play();
    // 1.0 * 0.3: the change was kept by the group although no source was playing to receive it.
    EXPECT_FLOAT_EQ(lastVolumeOfVoice(voiceOfLastPlay()), 0.3f);
}

TEST_F(AudioBusTest, SceneFilesNameTheGroup) {
    loadSceneText(scene, R"({"objects": [
      {"name": "Music", "components": [{"type": "AudioSource", "clip": "sounds/tune.wav", "bus": "music"}]},
      {"name": "Click", "components": [{"type": "AudioSource", "clip": "sounds/tune.wav"}]}]})",
                  "scenes/test.json");
    EXPECT_EQ(scene.findAny("Music")->getComponent<AudioSource>()->bus, AudioBus::music);
    // This object names no bus, so it shows the default group.
    EXPECT_EQ(scene.findAny("Click")->getComponent<AudioSource>()->bus, AudioBus::effects);

    // A second scene keeps the failing load apart from the objects loaded above.
    Scene other;
    try {
        loadSceneText(other, R"({"objects": [{"name": "Music", "components": [
          {"type": "AudioSource", "clip": "sounds/tune.wav", "bus": "loud"}]}]})",
                      "scenes/bad.json");
        // FAIL() records the failure and returns rather than throwing, so the handler below does
        // not swallow it.
        FAIL() << "a group that does not exist loaded";
    } catch (const std::exception& e) {
        const std::string what = e.what();
        // The message has to name the field at fault as well as the values it accepts, so that a
        // scene's author can correct it.
        EXPECT_NE(what.find("\"bus\""), std::string::npos) << what;
        EXPECT_NE(what.find("\"effects\" or \"music\""), std::string::npos) << what;
    }
}

}  // namespace
