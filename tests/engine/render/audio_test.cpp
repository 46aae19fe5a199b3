// Audio sources over the null backend: what was asked for is recorded, clips end in game time.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/wav_duration.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_test;

namespace {

// Mono 16-bit PCM of silence, `seconds` long, with an extra chunk before the samples as some
// editors write.
void writeWav(const std::filesystem::path& path, double seconds, int rate = 8000) {
    // Multi-byte numbers go out lowest byte first, shifted out by hand so the file does not depend
    // on the host's byte order: 8000 is 0x1f40 and is written 40 1f 00 00.
    auto u32 = [](std::ofstream& o, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) o.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [](std::ofstream& o, std::uint16_t v) {
        o.put(static_cast<char>(v & 0xff));
        o.put(static_cast<char>(v >> 8));
    };
    // The cast cuts to whole samples before doubling to bytes, so the size is even and the data
    // chunk needs no padding. 0.25 s at 8000 gives 2000 samples, 4000 bytes.
    std::uint32_t data = static_cast<std::uint32_t>(seconds * rate) * 2;
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size counts what follows this field: the WAVE tag, the format chunk, the extra
    // chunk with its pad byte, and the samples with their header. For 4000 bytes of samples that
    // is 4 + 24 + 12 + 4008 = 4048.
    u32(o, 4 + (8 + 16) + (8 + 3 + 1) + (8 + data));
    o.write("WAVE", 4);
    o.write("fmt ", 4);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, static_cast<std::uint32_t>(rate));
    // Bytes per second: one channel of two-byte samples, so twice the rate. It has to agree with
    // the block size of 2 below.
    u32(o, static_cast<std::uint32_t>(rate) * 2);
    u16(o, 2);
    u16(o, 16);
    o.write("LIST", 4);  // odd length: padded to an even one
    // The size says 3 although 4 bytes follow, since a pad byte is not counted. A reader that
    // skips just 3 looks for the data chunk one byte too early.
    u32(o, 3);
    o.write("abc", 3);
    o.put(0);
    o.write("data", 4);
    u32(o, data);
    for (std::uint32_t i = 0; i < data; ++i) o.put(0);
}

// The scene is declared last and so destroyed first, while the folder and the event list still
// exist. TearDown runs before either, so the listener hears nothing from the scene's destruction.
struct AudioTest : testing::Test {
    TempFolder assets;
    std::vector<std::string> savedRoots;
    std::vector<SoundEvent> events;
    int listener = 0;
    Scene scene;

    // The roots are copied before the temporary folder is put in front, which lets TearDown
    // restore them exactly. The files are written here because source() loads clips from them by
    // relative path.
    void SetUp() override {
        resetTime();
        savedRoots = assetRoots();
        assetRoots().insert(assetRoots().begin(), assets.path.string());
        std::filesystem::create_directories(assets.path / "sounds");
        writeWav(assets.path / "sounds/jump.wav", 0.25);
        writeWav(assets.path / "sounds/exam_loop.wav", 1.0);
        // The call log outlives a single test; without clearing it, calls[0] could belong to an
        // earlier one.
        nullAudioBackend().clearCalls();
        // The callback holds `this`, so it must be removed before the fixture dies.
        listener = addSoundListener([this](const SoundEvent& e) { events.push_back(e); });
    }
    void TearDown() override {
        removeSoundListener(listener);
        assetRoots() = savedRoots;
    }

    // The returned reference points to a component owned by the scene and is good only as long as
    // its object lives.
    AudioSource& source(const char* object, const char* clip) {
        auto& s = scene.createObject(object).addComponent<AudioSource>();
        s.clip = loadClip(clip);
        return s;
    }
    // Clips end in game time, so playback advances by these steps and not by the clock on the
    // wall: n calls are n/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1 / 60.0f);
    }
};

TEST_F(AudioTest, WavLengthsComeFromTheHeader) {
    EXPECT_NEAR(*wavDuration((assets.path / "sounds/jump.wav").string()), 0.25, 1e-9);
    EXPECT_NEAR(*wavDuration((assets.path / "sounds/exam_loop.wav").string()), 1.0, 1e-9);
    // Both tags are in place, but only four bytes follow them, too few for a chunk's name and
    // size. The temporary stream closes at the end of the statement, so the file is complete when
    // it is read.
    std::ofstream(assets.path / "noise.wav") << "RIFF....WAVEjunk";
    EXPECT_FALSE(wavDuration((assets.path / "noise.wav").string()));
    EXPECT_FALSE(wavDuration((assets.path / "none.wav").string()));
}

// Five calls give three events: setLoop() reports nothing by itself, and neither does the second
// stop(). The loop is switched on after play(), so the same source reports false when it starts
// and true when it stops.
TEST_F(AudioTest, PlaysAndAudibleStopsAreReportedWithTheLoopFlagOfThatMoment) {
    AudioSource& exam = source("SoundElement4", "sounds/exam_loop.wav");
    AudioSource& jump = source("SoundElement5", "sounds/jump.wav");
    exam.play();
    exam.setLoop(true);
    jump.play();
    exam.stop();
    exam.stop();  // already silent: nothing to hear, nothing reported

    struct Expected {
        std::string object, clip;
        bool play, loop;
    };
    const Expected expected[] = {{"SoundElement4", "exam_loop", true, false},
                                 {"SoundElement5", "jump", true, false},
                                 {"SoundElement4", "exam_loop", false, true}};
    // A fatal check, because the loop below indexes both lists by the number of events.
    ASSERT_EQ(events.size(), std::size(expected));
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].object, expected[i].object) << i;
        EXPECT_EQ(events[i].clip, expected[i].clip) << i;
        EXPECT_EQ(events[i].play, expected[i].play) << i;
        EXPECT_EQ(events[i].loop, expected[i].loop) << i;
    }
    auto& calls = nullAudioBackend().calls();
    // Only a lower bound: whether the stop() of a silent source reaches the backend is left open.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, AudioCall::Kind::play);
    EXPECT_EQ(calls[0].clipPath, (assets.path / "sounds/exam_loop.wav").string());
    EXPECT_EQ(calls[1].kind, AudioCall::Kind::setLoop);
    EXPECT_TRUE(calls[1].loop);
}

TEST_F(AudioTest, AClipThatDoesNotLoopStopsPlayingAfterItsLength) {
    AudioSource& jump = source("jump", "sounds/jump.wav");
    EXPECT_FALSE(jump.isPlaying());
    jump.play();
    EXPECT_TRUE(jump.isPlaying());
    frames(14);  // 0.233 s
    EXPECT_TRUE(jump.isPlaying());
    // Reaching the length counts as the end: 15 / 60 is exactly 0.25 s, with no further frame
    // needed.
    frames(1);  // 0.25 s: over
    EXPECT_FALSE(jump.isPlaying());

    // play() starts it again from the beginning.
    jump.play();
    frames(14);
    EXPECT_TRUE(jump.isPlaying());
    // Restarted while still playing. Without a fresh start the next 14 frames would bring it to 28
    // / 60 = 0.467 s, well past its end.
    jump.play();
    frames(14);
    EXPECT_TRUE(jump.isPlaying());
    jump.stop();
    EXPECT_FALSE(jump.isPlaying());
}

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndEndsItsRoundWhenLoopingIsSwitchedOff) {
    AudioSource& exam = source("exam", "sounds/exam_loop.wav");
    exam.loop = true;
    exam.play();
    frames(150);  // 2.5 s: in the third round
    EXPECT_TRUE(exam.isPlaying());
    // The clip's length must not be measured from the first start here: 2.5 s is already more than
    // 1 s, and the source would fall silent at once instead of finishing its round.
    exam.setLoop(false);
    frames(29);  // 2.983 s
    EXPECT_TRUE(exam.isPlaying());
    frames(1);  // 3 s: the round is over
    EXPECT_FALSE(exam.isPlaying());

    exam.play();
    exam.setLoop(true);  // as the game does it: play, then loop
    // Two seconds is twice the clip's length, so only the loop flag set after play() can keep it
    // going.
    frames(120);
    EXPECT_TRUE(exam.isPlaying());
    // Switching the object off silences the source without a call to stop().
    exam.gameObject().setActive(false);
    EXPECT_FALSE(exam.isPlaying());
}

TEST_F(AudioTest, SceneFilesBindClipsAndAMissingOneIsAnErrorNamingIt) {
    // Has to come before the lookup, which finds the type by its name.
    registerAudioTypes();
    const TypeInfo* info = Registry::get().byName("AudioSource");
    ASSERT_TRUE(info);
    const FieldInfo* clip = info->field("clip");
    ASSERT_TRUE(clip);
    TestBindContext ctx;
    AudioSource s;
    clip->bind(&s, Json("sounds/jump.wav"), ctx);
    EXPECT_EQ(s.clip.name(), "jump");
    try {
        // Differs from the real file by one capital letter, so the name must match in case too.
        // The message has to quote the path as the scene file wrote it.
        clip->bind(&s, Json("sounds/juMp.wav"), ctx);
        FAIL() << "a missing clip was accepted";
    } catch (const BindError& e) {
        EXPECT_NE(std::string(e.what()).find("\"sounds/juMp.wav\""), std::string::npos) << e.what();
    }
    for (const char* f : {"volume", "loop", "playOnAwake"}) EXPECT_TRUE(info->field(f)) << f;
    for (const char* m : {"play", "stop", "setLoop"}) EXPECT_TRUE(info->method(m)) << m;
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenTheObjectComesOn) {
    // Between beginLoad() and endLoad() nothing starts, which leaves time to set the fields.
    // Starting as soon as the component is added would play with no clip and the loop flag still
    // off.
    scene.beginLoad();
    GameObject& o = scene.createObject("music");
    auto& s = o.addComponent<AudioSource>();
    s.clip = loadClip("sounds/exam_loop.wav");
    s.playOnAwake = true;
    s.loop = true;
    EXPECT_TRUE(events.empty());
    scene.endLoad();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0].play);
    EXPECT_TRUE(events[0].loop);
    EXPECT_TRUE(s.isPlaying());
}

}  // namespace
