// The pause, played by the real program: Escape in the middle of a jump stops the level for 300
// frames under the pause panel, Escape again goes on, and what follows is what an unpaused run
// shows, 300 frames later. A scripted game pad (SDL's virtual joystick, headless) walks and jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"

namespace {

using e2e::runGame;
using nlohmann::json;

constexpr int pausedFrames = 300;
constexpr double pausedSeconds = pausedFrames / 60.0;

struct LevelRun {
    apptest::TempFolder dir;

    std::vector<json> play(const std::string& script, int frames, std::vector<std::string> extra = {}) {
        std::ofstream(dir / "input.txt") << script;
        // One seed for both runs: the exams the stations get are drawn at random.
        std::vector<std::string> args{"--headless",
                                      "--seed",
                                      "7",
                                      "--scene",
                                      "1",
                                      "--data-dir",
                                      dir / "data",
                                      "--input",
                                      dir / "input.txt",
                                      "--trace",
                                      dir / "trace.jsonl",
                                      "--watch",
                                      "Player",
                                      "--frames",
                                      std::to_string(frames),
                                      "--server",
                                      "http://127.0.0.1:1",
                                      "--set",
                                      "resetScene=1",
                                      "--set",
                                      "level=1"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = runGame(args);
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<json> lines;
        for (auto& l : apptest::readLines(dir / "trace.jsonl")) lines.push_back(json::parse(l));
        return lines;
    }
};

// The pause's own lines: its log lines and its panel coming and going.
bool aboutThePause(const json& l) {
    static const std::set<std::string> objects{"PausePanel", "PauseFocusRing", "HelpPanel"};
    if (l["kind"] == "log") return l["text"] == "pause" || l["text"] == "resume";
    return l["kind"] == "active" && objects.count(l["object"].get<std::string>()) > 0;
}

std::string withoutTime(json l) {
    l.erase("t");
    l.erase("frame");
    return l.dump();
}

// Walks right, jumps at 1 s and is paused at 1.2 s, high in the air; `pause` false plays the same
// without the pause.
std::string jumpScript(bool pause) {
    const double later = pause ? pausedSeconds : 0;
    std::string s = "0.5 key right down\n1.0 key space down\n1.05 key space up\n";
    if (pause) s += "1.2 key escape down\n1.25 key escape up\n";
    if (pause)
        s += std::to_string(1.2 + later) + " key escape down\n" + std::to_string(1.25 + later) + " key escape up\n";
    s += std::to_string(2.5 + later) + " key right up\n";
    return s;
}

TEST(PauseProgramTest, AfterThePauseTheTraceIsTheUnpausedOnesShiftedByThePausedFrames) {
    constexpr int frames = 240;
    LevelRun plainRun, pausedRun;
    const std::vector<json> plain = plainRun.play(jumpScript(false), frames);
    const std::vector<json> paused = pausedRun.play(jumpScript(true), frames + pausedFrames);

    // The pause came in the air: the jump was before it, and the panel opened in the frame of the
    // Escape (frame 71, at 1.2 s), so frames 72 to 371 are the paused ones.
    constexpr int escapeFrame = 71;
    int jumpFrame = -1;
    for (auto& l : plain)
        if (l["kind"] == "sound" && l["clip"] == "jump") jumpFrame = l["frame"];
    ASSERT_GE(jumpFrame, 59);
    ASSERT_LT(jumpFrame, escapeFrame);
    int panelOpened = -1, panelClosed = -1;
    for (auto& l : paused)
        if (l["kind"] == "active" && l["object"] == "PausePanel")
            (l["active"] ? panelOpened : panelClosed) = l["frame"];
    EXPECT_EQ(panelOpened, escapeFrame);
    EXPECT_EQ(panelClosed, escapeFrame + pausedFrames);

    std::vector<json> shifted;
    for (const json& l : paused) {
        if (aboutThePause(l)) continue;
        const int f = l["frame"];
        ASSERT_FALSE(f > escapeFrame && f <= escapeFrame + pausedFrames) << "traced while paused: " << l.dump();
        json back = l;
        if (f > escapeFrame + pausedFrames) {
            back["frame"] = f - pausedFrames;
            back["t"] = l["t"].get<double>() - pausedSeconds;
        }
        shifted.push_back(back);
    }
    ASSERT_EQ(shifted.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(withoutTime(shifted[i]), withoutTime(plain[i])) << "line " << i;
        EXPECT_EQ(shifted[i]["frame"], plain[i]["frame"]) << plain[i].dump();
        EXPECT_NEAR(shifted[i]["t"].get<double>(), plain[i]["t"].get<double>(), 1e-5) << plain[i].dump();
    }
    // The position at the end is part of it: the landing is where it would have been.
    EXPECT_TRUE(std::any_of(plain.begin(), plain.end(), [](const json& l) { return l["kind"] == "position"; }));
}

TEST(PauseProgramTest, LosingTheWindowsFocusPausesAndDevamGoesOn) {
    LevelRun run;
    // The player walks off-screen focus, then taps "Devam" on the pause panel.
    const auto lines = run.play(
        "0.5 key right down\n1.0 focus lost\n2.0 pointer 640 210 down\n2.05 pointer 640 210 up\n"
        "2.5 key right up\n",
        200);
    int opened = -1, closed = -1;
    for (auto& l : lines)
        if (l["kind"] == "active" && l["object"] == "PausePanel") (l["active"] ? opened : closed) = l["frame"];
    EXPECT_EQ(opened, 59);
    EXPECT_EQ(closed, 122);  // the release of the tap, at 2.05 s
}

// The focus ring is a bright frame round the control the keys are on: the control keeps its own
// look inside it (a wash over it made "Yardım" look switched off), and the frame stands out.
TEST(PauseProgramTest, TheFocusedButtonKeepsItsLookInsideABrightFrame) {
    auto shot = [](int downs) {
        LevelRun run;
        std::string script = "0.5 key escape down\n0.55 key escape up\n";
        for (int i = 0; i < downs; ++i)
            script +=
                std::to_string(0.8 + 0.1 * i) + " key down down\n" + std::to_string(0.85 + 0.1 * i) + " key down up\n";
        const std::string file = run.dir / "shot.png";
        run.play(script, 90, {"--screenshot", file});
        auto image = engine::loadImageFile(file);
        EXPECT_TRUE(image) << file;
        return image ? *image : engine::Image{};
    };
    const engine::Image focused = shot(3), elsewhere = shot(0);  // on "Yardım", on "Devam"
    ASSERT_FALSE(focused.empty());
    ASSERT_FALSE(elsewhere.empty());
    auto channels = [](const engine::Image& img, int x, int y) {
        const std::uint8_t* p = img.pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // "Yardım" is 290 x 100 at (475, 550); its ring 24 px larger.
    for (auto [x, y] : {std::pair{360, 550}, {590, 550}, {475, 520}, {475, 575}}) {
        auto a = channels(focused, x, y), b = channels(elsewhere, x, y);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], b[c], 8) << "the button's face at " << x << "," << y;
    }
    for (auto [x, y] : {std::pair{323, 550}, {627, 550}, {475, 493}, {475, 607}}) {
        auto ring = channels(focused, x, y);
        EXPECT_TRUE(ring[0] > 220 && ring[1] > 160 && ring[2] < 80)
            << "no bright frame at " << x << "," << y << ": " << ring[0] << " " << ring[1] << " " << ring[2];
    }
}

TEST(PauseProgramTest, AScriptedGamePadWalksAndJumps) {
    LevelRun still, walked;
    const auto standing = still.play("0.1 pad start up\n", 120, {"--virtual-pad"});
    // The stick to the right, A in between, then the d-pad to the right.
    const auto moving = walked.play(
        "0.3 pad stick 1 0\n0.8 pad a down\n0.85 pad a up\n1.2 pad stick 0 0\n"
        "1.3 pad right down\n1.8 pad right up\n",
        120, {"--virtual-pad"});
    auto endX = [](const std::vector<json>& lines) {
        for (auto& l : lines)
            if (l["kind"] == "position" && l["object"] == "Player") return l["x"].get<double>();
        return std::nan("");
    };
    auto jumps = [](const std::vector<json>& lines) {
        int n = 0;
        for (auto& l : lines) n += l["kind"] == "sound" && l["clip"] == "jump" && l["action"] == "play";
        return n;
    };
    // 1.4 s of walking at 5 units a second.
    EXPECT_GT(endX(moving) - endX(standing), 5.0);
    EXPECT_EQ(jumps(standing), 0);
    EXPECT_EQ(jumps(moving), 1);
}

}  // namespace
