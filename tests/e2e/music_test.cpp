// The background music as the real program's trace shows it: the tune starting as a loop, heard
// at the player's music setting, lowered and brought back, and stopping when the run ends.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/app/app_test_files.h"
#include "program_run.h"

namespace {

using e2e::runGame;
using nlohmann::json;

// The trace's sound lines, without their frame and time.
std::vector<json> soundLines(const std::string& trace) {
    // The lines keep the order in which the trace file holds them, so comparing the result with an
    // expected list checks the order of events as well as their content.
    std::vector<json> out;
    for (auto& l : apptest::readLines(trace)) {
        json j = json::parse(l);
        if (j["kind"] != "sound") continue;
        // Frame and time depend on when a sound starts; without them a line can be compared whole
        // with one built by line().
        j.erase("frame");
        j.erase("t");
        out.push_back(j);
    }
    return out;
}

// Builds one expected trace line for the object "Music". The keys in extra are merged last, so
// they add to the four fixed ones or replace them. The comparison is exact, volumes included: a
// key too many or too few makes the lines differ.
json line(const char* clip, const char* action, json extra) {
    json j{{"kind", "sound"}, {"object", "Music"}, {"clip", clip}, {"action", action}};
    j.update(extra);
    return j;
}

TEST(MusicProgram, TheMenuTuneLoopsAtTheMusicSettingAndStopsWithTheRun) {
    struct Case {
        std::vector<std::string> set;
        // The volume expected on the "play" line: 0.45 at setting 50 gives 0.45 * 0.5 = 0.225.
        // With musicOn=0 it is 0 even though musicVolume is 80, and the tune is still traced as
        // played and stopped.
        json playVolume;
    } cases[] = {
        {{}, 0.45},  // the scene's own volume
        {{"--set", "musicVolume=50"}, 0.225},
        {{"--set", "musicOn=0", "--set", "musicVolume=80"}, 0.0},
        {{"--set", "effectsOn=0"}, 0.45},  // effects are another group
    };
    for (const Case& c : cases) {
        // A new folder for each case, so nothing one run stores can reach the next.
        apptest::TempFolder dir;
        std::vector<std::string> args{"--headless",        "--scene",           "0",          "--frames",   "20",
                                      "--trace",           dir / "trace.jsonl", "--data-dir", dir / "data", "--server",
                                      "http://127.0.0.1:1"};
        args.insert(args.end(), c.set.begin(), c.set.end());
        auto r = runGame(args);
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<json> music;
        for (auto& s : soundLines(dir / "trace.jsonl"))
            if (s["object"] == "Music") music.push_back(s);
        // The whole list is compared, so an extra "volume" line between start and stop would also
        // fail.
        EXPECT_EQ(music, (std::vector<json>{line("menu", "play", {{"loop", true}, {"volume", c.playVolume}}),
                                            line("menu", "stop", {{"loop", true}})}))
            << c.playVolume;
    }
}

TEST(MusicProgram, LoweringAndRaisingThePlayingTuneIsTracedWithTheVolumeHeard) {
    apptest::TempFolder dir;
    // Lower calls duck with true and Raise with false. Ducked, the tune is heard at 0.8 * 0.25 =
    // 0.2, then at 0.8 again.
    std::string scene = dir.write("music.json", R"({"objects": [
      {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "music/level.wav", "volume": 0.8, "bus": "music"},
        {"type": "BackgroundMusic", "music": "Music", "duckVolume": 0.25}]},
      {"name": "Lower", "layer": "ui", "position": [200, 200], "size": [100, 100],
       "components": [{"type": "UiImage", "color": "#ffffff"},
                      {"type": "Button", "onClick": [{"target": "Music", "component": "BackgroundMusic", "method": "duck", "arg": true}]}]},
      {"name": "Raise", "layer": "ui", "position": [600, 200], "size": [100, 100],
       "components": [{"type": "UiImage", "color": "#ffffff"},
                      {"type": "Button", "onClick": [{"target": "Music", "component": "BackgroundMusic", "method": "duck", "arg": false}]}]}
    ]})");
    // Both taps, each a press and a release 0.05 s later, end by 0.55 s, inside the 60 frames of
    // the run.
    std::string input = dir.write("click.txt",
                                  "0.2 pointer 200 200 down\n0.25 pointer 200 200 up\n"
                                  "0.5 pointer 600 200 down\n0.55 pointer 600 200 up\n");
    auto r = runGame({"--headless", "--scene-file", scene, "--input", input, "--frames", "60", "--trace",
                      dir / "trace.jsonl", "--data-dir", dir / "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Unlike the menu test, this one does not filter by object: a sound from anything else in the
    // scene would fail it.
    EXPECT_EQ(soundLines(dir / "trace.jsonl"),
              (std::vector<json>{line("level", "play", {{"loop", true}, {"volume", 0.8}}),
                                 line("level", "volume", {{"volume", 0.2}}), line("level", "volume", {{"volume", 0.8}}),
                                 line("level", "stop", {{"loop", true}})}));
}

// SDL's "disk" sound driver writes what the sound card would play to a file: 16-bit stereo at
// 44.1 kHz, as the game opens the device. Returns the loudness (RMS, 0..1) of the first
// `seconds` after the first sound, nothing when not that much was played; 0 for silence.
std::optional<double> heardOnTheSoundCard(const std::vector<std::string>& set, double seconds) {
    apptest::TempFolder dir;
    std::vector<std::string> args{"--scene",    "0",          "--frames", "60",
                                  "--data-dir", dir / "data", "--server", "http://127.0.0.1:1"};
    args.insert(args.end(), set.begin(), set.end());
    auto r =
        runGame(args, BILGIYOLU_SOURCE_DIR, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir / "card.raw"}});
    // EXPECT and not ASSERT, since ASSERT can only be used in functions returning void. After a
    // failed run the reading goes on, and a missing file ends as zero samples and an empty result.
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(dir / "card.raw", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    // Low byte first. The casts to unsigned char stop a byte of 0x80 or more from spreading its
    // sign into the other half: bytes 34 FF (hex) give 0xFF34, which is -204.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    // Counts samples of both channels: 0.6 s is 26460 pairs, so 52920 values.
    const auto count = static_cast<std::size_t>(seconds * 44100) * 2;
    // Skipping the leading zeros lines up the measured stretch with the start of the tune, however
    // long the silence before it.
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0) ++first;
    // Silence counts as 0 only if it lasted long enough; a shorter file gives nothing, so a muted
    // tune differs from a card that received too little.
    if (first == samples.size()) return samples.size() >= count ? std::optional<double>(0.0) : std::nullopt;
    if (first + count > samples.size()) return std::nullopt;
    double sum = 0;
    for (std::size_t i = first; i < first + count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    // Dividing by 32768 puts full scale at 1: a constant sample of 16384 would give 0.5.
    return std::sqrt(sum / static_cast<double>(count)) / 32768.0;
}

TEST(MusicProgram, TheSoundCardPlaysTheMenuTuneAtTheMusicSetting) {
    const std::optional<double> full = heardOnTheSoundCard({}, 0.6);
    // Must stop the test here, because the value is read through the pointer syntax below.
    ASSERT_TRUE(full) << "less than 0.6 s of sound reached the card";
    EXPECT_GT(*full, 0.02) << "the tune is not heard";
    // The same start of the tune at half the music volume: half as loud, sample for sample.
    const std::optional<double> half = heardOnTheSoundCard({"--set", "musicVolume=50"}, 0.6);
    ASSERT_TRUE(half);
    EXPECT_NEAR(*half / *full, 0.5, 0.05);
    // An empty result is not equal to 0.0, so this also requires that 0.6 s of silence really
    // reached the file.
    EXPECT_EQ(heardOnTheSoundCard({"--set", "musicOn=0"}, 0.6), 0.0);
}

}  // namespace
