// The chapter maps' own rules, read straight from the Tiled files: what a designer can break with
// a drag in the editor and the walkthroughs would only find a minute into a chapter, or not at
// all (an exam station nobody can list, a pit with nothing to catch a fall).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const char* looks[] = {"meadow", "forest", "riverside", "town", "hills", "autumn", "snow", "seaside"};

// An object of the map in world units: x, y of its bottom-left corner (a point's own place), y up.
struct Piece {
    std::string cls;
    double x = 0, y = 0, w = 0, h = 0;
    json properties;
    std::string property(const std::string& name) const {
        for (auto& p : properties)
            if (p["name"] == name) return p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump();
        return "";
    }
};

struct Map {
    json file;
    int width = 0, height = 0;
    std::vector<Piece> pieces;

    std::vector<Piece> of(const std::string& cls) const {
        std::vector<Piece> out;
        std::copy_if(pieces.begin(), pieces.end(), std::back_inserter(out),
                     [&](const Piece& p) { return p.cls == cls; });
        std::sort(out.begin(), out.end(), [](const Piece& a, const Piece& b) { return a.x < b.x; });
        return out;
    }
    // The ground whose top a thing standing at x with its feet at `feet` is on, if any.
    const Piece* groundUnder(double x, double feet) const {
        for (auto& p : pieces)
            if (p.cls == "ground" && p.x <= x && x <= p.x + p.w && std::abs(p.y + p.h - feet) < 1e-6) return &p;
        return nullptr;
    }
};

Map load(int k) {
    Map m;
    std::ifstream in(std::string(BILGIYOLU_SOURCE_DIR) + "/content/chapters/chapter" + std::to_string(k) + ".tmj");
    m.file = json::parse(in);
    m.width = m.file["width"];
    m.height = m.file["height"];
    const double hpx = m.height * 72.0;
    for (auto& layer : m.file["layers"]) {
        if (layer["type"] != "objectgroup") continue;
        for (auto& o : layer["objects"]) {
            Piece p;
            p.cls = o["type"];  // the class, in the key Tiled 1.8 and later versions all keep
            p.w = o["width"].get<double>() / 72;
            p.h = o["height"].get<double>() / 72;
            p.x = o["x"].get<double>() / 72;
            p.y = (hpx - o["y"].get<double>()) / 72 - p.h;
            p.properties = o.value("properties", json::array());
            m.pieces.push_back(p);
        }
    }
    return m;
}

class ChapterMap : public testing::TestWithParam<int> {};

TEST_P(ChapterMap, IsAFiniteMapOfItsOwnLookWithTheLayersTheLevelDraws) {
    const int k = GetParam();
    Map m = load(k);
    EXPECT_EQ(m.file["orientation"], "orthogonal");
    EXPECT_EQ(m.file["infinite"], false);
    EXPECT_EQ(m.file["tilewidth"], 72);
    EXPECT_EQ(m.file["tileheight"], 72);
    ASSERT_EQ(m.file["tilesets"].size(), 1u);
    EXPECT_EQ(m.file["tilesets"][0]["source"], std::string("tilesets/") + looks[k - 1] + ".tsj");
    std::vector<std::string> layers;
    for (auto& l : m.file["layers"]) layers.push_back(l["name"]);
    for (const char* name : {"back", "ground", "objects"})
        EXPECT_NE(std::find(layers.begin(), layers.end(), name), layers.end()) << "no layer " << name;
}

TEST_P(ChapterMap, StartsOnTheStartPointsGroundBetweenTwoWallsWithEveryPitCaught) {
    Map m = load(GetParam());
    EXPECT_NE(m.groundUnder(2, 2), nullptr) << "the start point's ground (column 2, top at 2) is missing";
    auto walls = m.of("bounds");
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].x, 0);
    EXPECT_EQ(walls[1].x + walls[1].w, m.width);
    for (auto& w : walls) EXPECT_GE(w.h, m.height) << "a wall the player can jump over";
    // From wall to wall, every column is ground or water with a zone that catches a fall.
    for (int c = 1; c < m.width - 1; ++c) {
        bool held = false;
        for (auto& p : m.pieces)
            held = held || ((p.cls == "ground" || p.cls == "gameover") && p.x <= c + 0.5 && c + 0.5 <= p.x + p.w &&
                            p.y <= 0.01);
        EXPECT_TRUE(held) << "column " << c << " drops into the open sky";
    }
}

TEST_P(ChapterMap, HasItsTwoExamStationsInPlayOrderOnFlatGroundBeforeTheBalloon) {
    const int k = GetParam();
    Map m = load(k);
    auto exams = m.of("examStation");
    ASSERT_EQ(exams.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("exam " + std::to_string(i + 1));
        EXPECT_EQ(exams[i].property("id"), "exam" + std::to_string(2 * (k - 1) + i + 1));
        // The station stands one unit above the ground it is on, with ground on both sides of it.
        const double feet = exams[i].y - 1;
        const Piece* g = m.groundUnder(exams[i].x, feet);
        ASSERT_NE(g, nullptr) << "not standing on a ground";
        EXPECT_TRUE(g->x <= exams[i].x - 1.5 && exams[i].x + 1.5 <= g->x + g->w) << "at the edge of its ground";
    }
    auto balloons = m.of("levelEnd");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_GT(balloons[0].x, exams[1].x);
    EXPECT_NE(m.groundUnder(balloons[0].x, balloons[0].y - 2), nullptr) << "the balloon floats over nothing";
}

TEST_P(ChapterMap, HoldsWhatEveryChapterHasAndWhatItsOwnAdds) {
    const int k = GetParam();
    Map m = load(k);
    EXPECT_GE(m.of("stair").size(), 1u);
    EXPECT_GE(m.of("movingGround").size(), 1u);
    const std::size_t enemies =
        m.of("enemy").size() + m.of("bee").size() + m.of("crab").size() + m.of("snowball").size();
    EXPECT_GE(enemies, 3u);
    EXPECT_GE(m.of("star").size(), 6u);
    EXPECT_LE(m.of("star").size(), 10u);
    EXPECT_EQ(m.of("hearth").size(), k >= 4 ? 1u : 0u);
    EXPECT_EQ(m.of("waterfall").size(), k == 3 ? 1u : 0u);
    // A walk of one to two minutes for a child: 200 to 300 units.
    EXPECT_GE(m.width, 200);
    EXPECT_LE(m.width, 300);
}

INSTANTIATE_TEST_SUITE_P(Chapters, ChapterMap, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& p) { return "Chapter" + std::to_string(p.param); });

}  // namespace
