// The playground played by the real program: a scripted walk, jump and climb, what the trace
// says a player saw and heard, and a picture from the middle of the walk.
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <array>
#include <fstream>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"

namespace {

using e2e::runGame;
using nlohmann::json;

const std::string playground = "content/scenes/playground.json";

// Walk right, jump onto the low platform, walk on to the ladder, climb it, step onto the high
// platform beside it.
const char* walkJumpClimb = R"(# the playground tour
0.5 key right down
1.2 key space down
1.25 key space up
3.55 key right up
3.8 key up down
3.85 key up up
4.9 key right down
5.5 key right up
)";

struct Played {
    std::vector<json> lines;
    int count(const std::string& kind, const std::string& key, const std::string& value) const {
        int n = 0;
        for (auto& l : lines) n += l["kind"] == kind && l.value(key, std::string()) == value;
        return n;
    }
    const json* position(const std::string& object) const {
        for (auto& l : lines)
            if (l["kind"] == "position" && l["object"] == object) return &l;
        return nullptr;
    }
};

Played play(apptest::TempFolder& dir, int frames, const std::vector<std::string>& extra = {}) {
    std::ofstream(dir / "walk.txt") << walkJumpClimb;
    std::vector<std::string> args{"--headless", "--scene-file", playground, "--input", dir / "walk.txt",
                                  "--trace", dir / "trace.jsonl", "--watch", "Player", "--frames",
                                  std::to_string(frames), "--data-dir", dir / "data"};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = runGame(args);
    EXPECT_EQ(r.status, 0) << r.err;
    Played run;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) run.lines.push_back(json::parse(l));
    return run;
}

TEST(Playground, AScriptedWalkJumpAndClimbEndsOnTheHighPlatform) {
    apptest::TempFolder dir;
    Played run = play(dir, 400);

    EXPECT_EQ(run.count("sound", "clip", "jump"), 1);
    EXPECT_GE(run.count("sound", "clip", "footstep"), 8);  // walk cycles and five climb cycles
    EXPECT_EQ(run.count("log", "text", "stop character"), 3);
    EXPECT_EQ(run.count("log", "text", "right"), 2);  // standing frames after the two walks
    EXPECT_EQ(run.count("log", "text", "flip player"), 0);  // never turned left
    EXPECT_EQ(run.count("active", "object", "SpeakCloud"), 1);  // hidden by the first step

    const json* p = run.position("Player");
    ASSERT_NE(p, nullptr);
    // The high platform spans x 16..24 with its top at 0.8: standing on it puts the player at 1.95.
    EXPECT_GT(p->at("x").get<double>(), 16.5);
    EXPECT_LT(p->at("x").get<double>(), 23.5);
    EXPECT_NEAR(p->at("y").get<double>(), 1.96, 0.05);
}

TEST(Playground, OnATouchScreenTheOnScreenButtonsWalkAndJump) {
    apptest::TempFolder dir;
    // A finger on the right-arrow button for a second, then a tap on the jump button.
    std::ofstream(dir / "touch.txt") << "0.5 pointer 260 610 down\n1.5 pointer 260 610 up\n"
                                        "2.0 pointer 1180 610 down\n2.05 pointer 1180 610 up\n";
    auto r = runGame({"--headless", "--touch", "--scene-file", playground, "--input", dir / "touch.txt", "--trace",
                      dir / "trace.jsonl", "--watch", "Player", "--frames", "140", "--data-dir", dir / "data"});
    ASSERT_EQ(r.status, 0) << r.err;
    Played run;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) run.lines.push_back(json::parse(l));
    const json* p = run.position("Player");
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->at("x").get<double>(), 5.0, 0.2);
    EXPECT_GT(p->at("y").get<double>(), -1.0);  // in the air 0.3 s after the jump
    EXPECT_EQ(run.count("sound", "clip", "jump"), 1);
    // Releasing the button asks for the standing frame, and so does the first frame without a touch.
    EXPECT_EQ(run.count("log", "text", "right"), 2);
}

TEST(Playground, APictureFromTheWalkShowsTheFigureTheGroundAndTheLadder) {
    apptest::TempFolder dir;
    Played run = play(dir, 190, {"--screenshot", dir / "walk.png"});
    auto shot = engine::loadImageFile(dir / "walk.png");
    ASSERT_TRUE(shot);
    const json* p = run.position("Player");
    ASSERT_NE(p, nullptr);
    const double px = p->at("x").get<double>();
    ASSERT_LT(px, 15.0) << "still walking towards the ladder";

    auto rgb = [&](int x, int y) {
        const std::uint8_t* c = shot->pixel(x, y);
        return std::array<int, 3>{c[0], c[1], c[2]};
    };
    // The camera keeps the player in the middle column; the view is 10 units = 720 pixels high.
    int figure = 0;
    for (int y = 300; y < 470; ++y)
        for (int x = 590; x < 690; ++x) {
            auto c = rgb(x, y);
            figure += c[0] > c[2] + 30;  // skin, hair, shirt and shoes against the blue sky
        }
    EXPECT_GT(figure, 1500);

    int grass = 0;
    for (int x = 0; x < 1280; x += 10) {
        for (int y = 440; y < 520; ++y) {
            auto c = rgb(x, y);
            if (c[1] > c[0] + 40 && c[1] > c[2] + 40) {
                ++grass;
                break;
            }
        }
    }
    EXPECT_GT(grass, 120);  // grass along the whole width

    const int ladderX = static_cast<int>(640 + (15.5 - px) * 72);
    ASSERT_GT(ladderX, 700);
    ASSERT_LT(ladderX, 1200);
    int wood = 0;
    for (int y = 100; y < 460; ++y)
        for (int x = ladderX - 50; x <= ladderX + 50; ++x) {
            auto c = rgb(x, y);
            wood += c[0] > 110 && c[0] > c[1] + 20 && c[1] > c[2] + 20;
        }
    EXPECT_GT(wood, 3000);
}

}  // namespace
