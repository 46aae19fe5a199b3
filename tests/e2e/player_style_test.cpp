// The style chosen on the menu, as the real program shows it in the level and the playground: the
// stored gender and clothes pick the frames of all three layers, and the stored skin and hair
// colours tint the body and the hair.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_test_files.h"
#include "program_run.h"

namespace {

using e2e::runGame;
using nlohmann::json;

struct Case {
    const char* what;
    std::vector<std::string> scene;  // the flags that choose it
    std::string gender;
    int cloth;
    int body;
    int hair;
    std::vector<double> skin;  // the colours of content/prefabs/playerElements.json
    std::vector<double> hairColour;
};

class PlayerStyle : public testing::TestWithParam<Case> {};

TEST_P(PlayerStyle, TheStoredStyleDressesAndTintsThePlayersLayers) {
    const Case& c = GetParam();
    apptest::TempFolder dir;
    std::ofstream(dir / "walk.txt") << "0.6 key right down\n1.6 key right up\n";
    std::vector<std::string> args{"--headless", "--input", dir / "walk.txt", "--trace",   dir / "trace.jsonl",
                                  "--frames",   "150",     "--data-dir",     dir / "data"};
    args.insert(args.end(), c.scene.begin(), c.scene.end());
    for (auto [key, value] : {std::pair{"gender", c.gender == "boy" ? 1 : 0}, std::pair{"cloth", c.cloth},
                              std::pair{"body", c.body}, std::pair{"hair", c.hair}}) {
        args.push_back("--set");
        args.push_back(std::string(key) + "=" + std::to_string(value));
    }
    auto r = runGame(args);
    ASSERT_EQ(r.status, 0) << r.err;

    std::map<std::string, std::set<std::string>> pictures;  // by layer
    std::map<std::string, std::vector<double>> tint;        // the last one, by layer
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) {
        json j = json::parse(l);
        if (j["kind"] == "image" && j["picture"].is_string()) pictures[j["object"]].insert(j["picture"]);
        if (j["kind"] == "tint") tint[j["object"]] = j["color"].get<std::vector<double>>();
    }
    const std::string clothes = "clothes_" + std::to_string(c.cloth);
    const std::string folder = "player/" + c.gender + "/";
    // The still first, then the standing frame and a walk to the right (frames 8 to 14), in every layer.
    for (auto [layer, files] : {std::pair{"PlayerClothes", clothes}, std::pair{"PlayerBody", std::string("body")},
                                std::pair{"PlayerHair", std::string("hair")}}) {
        SCOPED_TRACE(layer);
        const auto& seen = pictures[layer];
        EXPECT_TRUE(seen.count(folder + "preview/" + (files == clothes ? clothes : files) + ".png"));
        for (const char* frame : {"frame_22.png", "frame_08.png", "frame_14.png"})
            EXPECT_TRUE(seen.count(folder + files + "/" + frame)) << frame;
        for (const std::string& p : seen) EXPECT_EQ(p.rfind(folder, 0), 0u) << p << ": another gender's picture";
    }
    for (const std::string& p : pictures["PlayerClothes"]) {
        if (p.find("/clothes_") != std::string::npos) {
            EXPECT_NE(p.find(clothes), std::string::npos) << p;
        }
    }
    ASSERT_EQ(tint["PlayerBody"].size(), 4u);
    ASSERT_EQ(tint["PlayerHair"].size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(tint["PlayerBody"][static_cast<std::size_t>(i)], c.skin[static_cast<std::size_t>(i)], 0.002);
        EXPECT_NEAR(tint["PlayerHair"][static_cast<std::size_t>(i)], c.hairColour[static_cast<std::size_t>(i)], 0.002);
    }
    EXPECT_EQ(tint.count("PlayerClothes"), 0u) << "the clothes keep their own colours";
}

INSTANTIATE_TEST_SUITE_P(
    LevelAndPlayground, PlayerStyle,
    testing::Values(
        Case{
            "level_boy_clothes2_hair3", {"--scene", "1"}, "boy", 2, 0, 3, {0.969, 0.773, 0.624}, {0.851, 0.376, 0.169}},
        Case{"playground_girl_clothes3_body4_hair2",
             {"--scene-file", "content/scenes/playground.json"},
             "girl",
             3,
             4,
             2,
             {0.431, 0.275, 0.188},
             {0.949, 0.812, 0.42}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

}  // namespace
