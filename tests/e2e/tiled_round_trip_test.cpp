// A chapter opened and saved again in the map editor the chapters' README names (Debian's Tiled,
// run headless) still plays: the game makes the same objects from it, and the chapter's
// walkthrough leaves the same trace as on the map we ship.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/app_test_files.h"
#include "program_run.h"
#include "walkthrough_flags.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string content = std::string(BILGIYOLU_SOURCE_DIR) + "/content";

// The chapter walkthrough played on `scene`, its trace as the lines to compare: without the
// scene loads (which name the file) and the web requests (answered in the machine's time, not
// the game's).
std::vector<json> playChapter(int point, const std::string& scene) {
    apptest::TempFolder dir;
    ::mkdir((dir / "data").c_str(), 0700);
    // Without the one-time reload of a fresh device, which would load the shipped level scene.
    std::vector<std::string> args = e2e::walkthroughCommand(
        e2e::walkthroughs + "levelpoint-" + std::to_string(point) + ".input", dir.path(), {"--set", "resetScene=1"});
    auto at = std::find(args.begin(), args.end(), "--scene");
    EXPECT_NE(at, args.end());
    if (at == args.end()) return {};
    *at = "--scene-file";
    *(at + 1) = scene;
    auto r = e2e::runGame(args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<json> lines;
    for (const std::string& line : apptest::readLines(dir / "trace.jsonl")) {
        json l = json::parse(line);
        if (l["kind"] != "scene" && l["kind"] != "http") lines.push_back(std::move(l));
    }
    return lines;
}

class TiledRoundTrip : public testing::TestWithParam<int> {};

TEST_P(TiledRoundTrip, AChapterSavedByTiledPlaysAsTheShippedOne) {
    const int point = GetParam();
    const std::string name = "chapter" + std::to_string(point) + ".tmj";
    apptest::TempFolder dir;
    fs::copy(content + "/chapters", dir / "chapters", fs::copy_options::recursive);
    fs::rename(dir / "chapters/" + name, dir / "chapters/shipped.tmj");
    const std::string save = "cd '" + dir.path() +
                             "/chapters' && QT_QPA_PLATFORM=offscreen tiled --export-map json shipped.tmj " + name +
                             " >/dev/null 2>&1";
    ASSERT_EQ(std::system(save.c_str()), 0) << "Tiled could not save the map (is the tiled package installed?)";

    // Every object kept its class, in the key both Tiled 1.8 and later versions read.
    const json saved = json::parse(apptest::readFile(dir / "chapters/" + name));
    int objects = 0;
    for (const json& layer : saved["layers"])
        for (const json& o : layer.value("objects", json::array())) {
            ++objects;
            EXPECT_NE(o.value("type", ""), "") << "object " << o["id"] << " lost its class";
        }
    EXPECT_GT(objects, 10);

    // The shipped level scene, with this one chapter taken from Tiled's save.
    std::string scene = apptest::readFile(content + "/scenes/level.json");
    const std::string shippedMap = "\"map\": \"chapters/" + name + "\"";
    const auto mapAt = scene.find(shippedMap);
    ASSERT_NE(mapAt, std::string::npos);
    scene.replace(mapAt, shippedMap.size(), "\"map\": \"" + dir.path() + "/chapters/" + name + "\"");
    const std::string resaved = dir.write("level.json", scene);

    const std::vector<json> shipped = playChapter(point, content + "/scenes/level.json");
    const std::vector<json> afterTiled = playChapter(point, resaved);
    // The walk reaches the balloon on the shipped map, so the whole chapter is compared.
    ASSERT_EQ(std::count_if(shipped.begin(), shipped.end(),
                            [&](const json& l) {
                                return point < 8 ? l["kind"] == "setting" && l["key"] == "levelPointIndex" &&
                                                       l["value"] == point + 1
                                                 : l["kind"] == "log" && l["text"] == "Game End";
                            }),
              1);
    ASSERT_EQ(afterTiled.size(), shipped.size());
    for (std::size_t i = 0; i < shipped.size(); ++i) ASSERT_EQ(afterTiled[i], shipped[i]) << "trace line " << i;
}

INSTANTIATE_TEST_SUITE_P(Chapters, TiledRoundTrip, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& p) { return "Chapter" + std::to_string(p.param); });

}  // namespace
