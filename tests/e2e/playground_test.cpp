// The playground played by the real program: a scripted walk, jump and climb, what the trace
// says a player saw and heard, and a picture from the middle of the walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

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

// The walk script with every event `offset` seconds later (and the offset's own events first).
std::string shifted(const std::string& script, double offset, const std::string& before = "") {
    std::istringstream in(script);
    std::ostringstream out;
    out << before;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        double t = 0;
        words >> t;
        std::string rest;
        std::getline(words, rest);
        out << std::setprecision(10) << t + offset << rest << '\n';
    }
    return out.str();
}

Played play(apptest::TempFolder& dir, int frames, const std::vector<std::string>& extra = {},
            const std::string& scene = playground, const std::string& script = walkJumpClimb) {
    std::ofstream(dir / "walk.txt") << script;
    std::vector<std::string> args{
        "--headless",        "--scene-file", scene,    "--input",  dir / "walk.txt",       "--trace",
        dir / "trace.jsonl", "--watch",      "Player", "--frames", std::to_string(frames), "--data-dir",
        dir / "data"};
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
    EXPECT_EQ(run.count("log", "text", "right"), 2);            // standing frames after the two walks
    EXPECT_EQ(run.count("log", "text", "flip player"), 0);      // never turned left
    EXPECT_EQ(run.count("active", "object", "SpeakCloud"), 1);  // hidden by the first step

    const json* p = run.position("Player");
    ASSERT_NE(p, nullptr);
    // The high platform spans x 16..24 with its top at 0.8: standing on it puts the player at 1.95.
    EXPECT_GT(p->at("x").get<double>(), 16.5);
    EXPECT_LT(p->at("x").get<double>(), 23.5);
    EXPECT_NEAR(p->at("y").get<double>(), 1.96, 0.05);
}

// The trace from a scene's load on, with frames and times counted from that load. The times are
// rounded in the trace, so they are compared apart from the rest, with that rounding allowed.
struct FromLoad {
    std::vector<json> lines;  // without "t"
    std::vector<double> times;
};

FromLoad fromLoadOf(const std::vector<json>& lines, const std::string& scene) {
    auto load = std::find_if(lines.begin(), lines.end(),
                             [&](const json& l) { return l["kind"] == "scene" && l["scene"] == scene; });
    FromLoad out;
    if (load == lines.end()) return out;
    const long long frame0 = (*load)["frame"];
    const double t0 = (*load)["t"];
    for (auto it = load; it != lines.end(); ++it) {
        json l = *it;
        l["frame"] = l["frame"].get<long long>() - frame0;
        out.times.push_back(l["t"].get<double>() - t0);
        l.erase("t");
        out.lines.push_back(l);
    }
    return out;
}

TEST(Playground, ReachedThroughASceneLoadItPlaysExactlyLikeOneLoadedDirectly) {
    // A click on the fixture's button, released at 0.07 s, asks for the playground; the load
    // comes at the end of that frame (frame 4, at 5/60 s: not a whole number of physics steps),
    // so the playground's first frame is frame 5.
    const double loadAt = 5.0 / 60;
    const std::string first = std::string(BILGIYOLU_SOURCE_DIR) + "/tests/e2e/fixtures/to_playground.json";
    const std::string script = shifted(walkJumpClimb, loadAt, "0.02 pointer 640 360 down\n0.07 pointer 640 360 up\n");
    // Runs that end in the playground's first frame (the player and the falling ground have not
    // moved yet), and in the middle of the jump, where one physics step more or less shows.
    for (int frames : {1, 84}) {
        SCOPED_TRACE("frames " + std::to_string(frames));
        apptest::TempFolder direct, through;
        const std::vector<std::string> watch{"--watch", "movementGround"};
        Played alone = play(direct, frames, watch);
        Played after = play(through, frames + 5, watch, first, script);

        auto load = std::find_if(after.lines.begin(), after.lines.end(),
                                 [](const json& l) { return l["kind"] == "scene" && l["scene"] == playground; });
        ASSERT_NE(load, after.lines.end()) << "the playground was never loaded";
        EXPECT_EQ((*load)["frame"], 5);
        EXPECT_NEAR((*load)["t"].get<double>(), loadAt, 1e-6);

        FromLoad expected = fromLoadOf(alone.lines, playground);
        FromLoad got = fromLoadOf(after.lines, playground);
        EXPECT_EQ(got.lines, expected.lines);
        ASSERT_EQ(got.times.size(), expected.times.size());
        for (std::size_t i = 0; i < got.times.size(); ++i) EXPECT_NEAR(got.times[i], expected.times[i], 2e-6) << i;
    }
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
