// "Kolay oyun" played by the real program on the real chapters: where a lost heart puts the
// player with it on and off, the moment after a hit in which an enemy does not hurt, and the
// game-over panel's offer to switch it on after two game overs in a row at one level point.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"
#include "walkthrough_flags.h"

namespace {

using nlohmann::json;

struct EasyRun {
    apptest::TempFolder dir;
    std::vector<json> lines;

    // The walkthrough of chapter `point` up to (not including) its events at `cut` seconds and
    // later, then `more`; `extra` flags after the walkthrough's own. The data folder stays from
    // one play to the next, as a device's settings stay from one start of the game to the next.
    void play(int point, double cut, const std::string& more, std::vector<std::string> extra) {
        std::filesystem::create_directories(dir / "data");
        const std::string walk = e2e::walkthroughs + "levelpoint-" + std::to_string(point) + ".input";
        std::ifstream in(walk);
        std::ostringstream script;
        for (std::string line; std::getline(in, line);)
            if (line.empty() || line[0] == '#' || std::stod(line) < cut) script << line << "\n";
        script << more;
        const std::string file = dir / "easy.input";
        std::ofstream(file) << script.str();
        // The walkthrough's own flags, this script as the input.
        std::vector<std::string> args = e2e::walkthroughCommand(walk, dir.path(), extra);
        for (std::size_t i = 0; i + 1 < args.size(); ++i)
            if (args[i] == "--input") args[i + 1] = file;
        auto r = e2e::runGame(args);
        ASSERT_EQ(r.status, 0) << r.err;
        lines.clear();
        for (auto& l : apptest::readLines(dir / "trace.jsonl")) lines.push_back(json::parse(l));
    }
    // The time a heart icon went out, in order.
    std::vector<double> heartsLost() const {
        std::vector<double> t;
        for (auto& l : lines)
            if (l["kind"] == "active" && l["active"] == false && l["object"].get<std::string>().rfind("Heart", 0) == 0)
                t.push_back(l["t"]);
        return t;
    }
    json playerAtTheEnd() const {
        for (auto& l : lines)
            if (l["kind"] == "position" && l["object"] == "Player") return l;
        return {};
    }
    // Field `value` of the last line of `kind` whose field `by` is `name`; null for none.
    json last(const char* kind, const char* by, const std::string& name, const char* value) const {
        json found;
        for (auto& l : lines)
            if (l["kind"] == kind && l[by] == name) found = l[value];
        return found;
    }
    bool shown(const std::string& object) const { return last("active", "object", object, "active") == true; }
    json setting(const std::string& key) const { return last("setting", "key", key, "value"); }
    // The alpha of the player's body picture at each change after `from` seconds.
    std::vector<std::pair<double, double>> bodyAlpha(double from) const {
        std::vector<std::pair<double, double>> a;
        for (auto& l : lines)
            if (l["kind"] == "tint" && l["object"] == "PlayerBody" && l["t"].get<double>() >= from)
                a.emplace_back(l["t"], l["color"][3]);
        return a;
    }
};

std::vector<std::string> easyGame(int on) { return {"--set", "easyGame=" + std::to_string(on)}; }

// Chapter 1 by its walkthrough past its second exam station (x 140) and over the pit behind it,
// without the jump over the hedgehog at x 166.5, which is met at about 54.1 s.
constexpr double beforeTheHedgehogJump = 53.9;
const char* const stopAfterTheHedgehog = "54.2 key right up\n";

TEST(EasyGameProgramTest, AHeartLostAfterTheSecondStationPutsThePlayerAtItWithTheEasyGameOnElseAtTheStart) {
    struct Case {
        int easy;
        double x;  // where the player stands at the end
    };
    // The station at x 140 (the player walks on a step after the hit before the key is let go),
    // the zone start at x 2.
    for (const Case c : {Case{1, 140}, Case{0, 2}}) {
        SCOPED_TRACE(c.easy);
        EasyRun run;
        run.play(1, beforeTheHedgehogJump, stopAfterTheHedgehog,
                 {"--frames", "3360", easyGame(c.easy)[0], easyGame(c.easy)[1]});
        ASSERT_EQ(run.heartsLost().size(), 1u);
        EXPECT_NEAR(run.heartsLost()[0], 54.1, 0.2);
        const json at = run.playerAtTheEnd();
        ASSERT_TRUE(at.contains("x"));
        EXPECT_NEAR(at["x"].get<double>(), c.x, 0.6);
        // Standing on the ground (its top at 3 there, and at 2 at the start), not falling.
        EXPECT_NEAR(at["y"].get<double>(), c.easy ? 4.17 : 3.17, 0.05);
    }
}

// Chapter 7: past its first station (x 49) a pit opens at x 54; the player walks into it, is put
// back at the station and turns back at once towards the hedgehog standing at x 39.5, which the
// player's figure meets at about 18.2 s, inside the 2 s after the hit (16.47 s): it does not hurt.
// Walked out of it and into it again after the 2 s, it does.
const double afterTheFirstStation = 12;
const char* const intoThePitAndBack =
    "15 key right down\n"
    "16.47 key right up\n"
    "16.47 key left down\n";
const char* const outAndInAgain =
    "19.0 key left up\n"
    "19.5 key right down\n"
    "20.2 key right up\n";

TEST(EasyGameProgramTest, AfterAHitTheHedgehogDoesNotHurtForTwoSecondsWhileThePlayerBlinks) {
    EasyRun run;
    // Stopped while the player stands in the hedgehog, 1.9 s after the hit.
    run.play(7, afterTheFirstStation, intoThePitAndBack, {"--frames", "1102", "--set", "easyGame=1"});
    ASSERT_EQ(run.heartsLost().size(), 1u) << "the pit";
    const double hit = run.heartsLost()[0];
    EXPECT_NEAR(hit, 16.47, 0.05);
    EXPECT_NEAR(run.playerAtTheEnd()["x"].get<double>(), 39.5, 0.8) << "not in the hedgehog";

    // The player blinks from the hit on: faded and shown by turns, a tenth of a second each.
    auto alpha = run.bodyAlpha(hit);
    ASSERT_GE(alpha.size(), 15u);
    EXPECT_NEAR(alpha[0].first, hit, 0.02);
    EXPECT_LT(alpha[0].second, 0.5);
    EXPECT_NEAR(alpha[1].first - alpha[0].first, 0.1, 0.03);
    EXPECT_GT(alpha[1].second, 0.99);

    run.play(7, afterTheFirstStation, std::string(intoThePitAndBack) + outAndInAgain,
             {"--frames", "1260", "--set", "easyGame=1"});
    const auto lost = run.heartsLost();
    ASSERT_EQ(lost.size(), 2u) << "the hedgehog met again after the grace";
    EXPECT_NEAR(lost[1], 19.97, 0.2);
    // The blinking ended with the grace, 2 s after the hit, the player drawn in full; the second
    // hit blinks again.
    alpha = run.bodyAlpha(hit);
    std::pair<double, double> end{0, 0};
    for (auto& a : alpha)
        if (a.first < lost[1]) end = a;
    EXPECT_GT(end.first, hit + 1.8);
    EXPECT_LE(end.first, hit + 2.02);
    EXPECT_GT(end.second, 0.99);
    EXPECT_EQ(run.bodyAlpha(lost[1]).empty(), false);
    // And put back at the station once more (and a step on before the key is let go).
    EXPECT_NEAR(run.playerAtTheEnd()["x"].get<double>(), 49.8, 0.8);
}

// Chapter 1's hedgehogs take the three hearts by 8.5 s to a child who holds the right arrow.
const char* const intoTheHedgehogs = "0.3 key right down\n9.0 key right up\n";

TEST(EasyGameProgramTest, TheSecondGameOverInARowOffersTheEasyGameEvenAfterARestart) {
    EasyRun run;
    run.play(1, 0, intoTheHedgehogs, {"--frames", "600"});
    ASSERT_TRUE(run.shown("GameOverPanel"));
    EXPECT_FALSE(run.shown("EasyGameOffer")) << "offered after the first game over";
    EXPECT_EQ(run.setting("gameOversInRow"), 1);

    // The program started again on the same device: the second game over there.
    const std::filesystem::path out = BILGIYOLU_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(out);
    const std::string shot = out / "easy-game-offer.png";
    run.play(1, 0, intoTheHedgehogs, {"--frames", "600", "--screenshot", shot});
    ASSERT_TRUE(run.shown("GameOverPanel"));
    EXPECT_TRUE(run.shown("EasyGameOffer"));
    EXPECT_EQ(run.setting("gameOversInRow"), 2);
    // The offer, a green button between the score and the panel's two buttons.
    auto image = engine::loadImageFile(shot);
    ASSERT_TRUE(image);
    const std::uint8_t* px = image->pixel(490, 390);
    EXPECT_GT(px[1], px[0] + 30);
    EXPECT_GT(px[1], 120);
}

// The offer taken by keys and by a pad, as the panel's other buttons are: from "Tekrar" one step
// to the right, then Enter (a pad's A). The easy game is on, the count starts afresh and the
// level point is played again, now with the easy game's ways.
TEST(EasyGameProgramTest, TheOfferTakenByKeysOrPadSwitchesTheEasyGameOnAndPlaysTheLevelPointAgain) {
    struct Case {
        const char* name;
        std::string keys;
        std::vector<std::string> flags;
    };
    const Case cases[] = {
        {"keys", "10.0 key right down\n10.05 key right up\n10.5 key return down\n10.55 key return up\n", {}},
        {"pad", "10.0 pad right down\n10.05 pad right up\n10.5 pad a down\n10.55 pad a up\n", {"--virtual-pad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EasyRun run;
        run.play(1, 0, intoTheHedgehogs, {"--frames", "600"});
        std::vector<std::string> flags{"--frames", "720"};
        flags.insert(flags.end(), c.flags.begin(), c.flags.end());
        run.play(1, 0, std::string(intoTheHedgehogs) + c.keys, flags);
        EXPECT_EQ(run.setting("easyGame"), 1);
        EXPECT_EQ(run.setting("gameOversInRow"), 0);
        std::size_t reload = 0;
        for (std::size_t i = 0; i < run.lines.size(); ++i)
            if (run.lines[i]["kind"] == "scene" && run.lines[i]["t"].get<double>() > 10) reload = i;
        ASSERT_GT(reload, 0u) << "the level scene was not loaded again";
        EXPECT_EQ(run.lines[reload]["scene"], 1);
        for (std::size_t i = reload; i < run.lines.size(); ++i)
            EXPECT_NE(run.lines[i]["object"], "GameOverPanel") << run.lines[i];
    }
}

}  // namespace
