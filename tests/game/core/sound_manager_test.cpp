// Sounds by index: plays, loops and stops as the callers expect.
#include "game/core/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "game_test.h"

namespace {

// Plays and stops sounds by their index in the list of the player_world.json scene, then checks
// the AudioSource behind the index or the sound events the test recorded. The events are cleared
// after the scene has loaded, so a test counts only the sounds it causes itself.
class SoundManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("player_world.json");
        clearSounds();
    }
    engine::AudioSource& source(int i) { return *SoundManager::instance->soundList[static_cast<std::size_t>(i)].sound; }
};

TEST_F(SoundManagerTest, IndicesPlayTheirClips) {
    const char* clips[] = {"success", "click", "failure", "footstep", "exam_loop", "jump"};
    for (int i = 0; i < 6; ++i) SoundManager::instance->playSound(i, false);
    ASSERT_EQ(sounds.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // The order of the scene's sound list is part of the contract, since callers know a sound
        // only by its number.
        EXPECT_EQ(sounds[static_cast<std::size_t>(i)].clip, clips[i]);
        EXPECT_TRUE(sounds[static_cast<std::size_t>(i)].play);
    }
}

TEST_F(SoundManagerTest, PlayingWithoutLoopLeavesAnEarlierLoopOn) {
    SoundManager::instance->playSound(4, true);
    EXPECT_TRUE(source(4).loop);
    SoundManager::instance->stopSound(4);
    // Passing false does not switch looping off, and neither did the stop before it, so the flag
    // from the first call still holds.
    SoundManager::instance->playSound(4, false);
    EXPECT_TRUE(source(4).loop);
    seconds(20);  // far past the clip's length: still playing
    EXPECT_TRUE(source(4).isPlaying());
    SoundManager::instance->stopSound(4);
    EXPECT_FALSE(source(4).isPlaying());
}

TEST_F(SoundManagerTest, StoppingASilentSourceChangesNothing) {
    SoundManager::instance->stopSound(2);
    EXPECT_FALSE(source(2).isPlaying());
    EXPECT_FALSE(source(2).loop);
    EXPECT_EQ(plays("failure"), 0);
}

TEST_F(SoundManagerTest, AnIndexBeyondTheListIsIgnoredWithOneLogLine) {
    // The list holds indices 0 to 5, so 6 is the first past its end and -1 the first before its
    // start.
    SoundManager::instance->playSound(6, true);
    SoundManager::instance->stopSound(-1);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(logCount("sound 6 is not in the sound list"), 1);
    EXPECT_EQ(logCount("sound -1 is not in the sound list"), 1);
}

}  // namespace
