// Tile layers drawn in cached chunks: each chunk is composed once and drawn as one picture, only
// the chunks the camera sees are drawn, and a layer switched off draws nothing and lets its
// pictures go.
#include "engine/render/tile_layer.h"

#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"
#include "ui/fake_renderer.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr std::uint32_t red = 0xff0000ff, green = 0x00ff00ff, blue = 0x0000ffff, white = 0xffffffff;

// Two tiles of `side` pixels: tile 0 green with a red top-left and a white top-right pixel,
// tile 1 blue.
std::shared_ptr<TileSet> twoTiles(int side) {
    auto img = std::make_shared<Image>();
    img->width = 2 * side;
    img->height = side;
    img->rgba.resize(static_cast<std::size_t>(img->width) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < 2 * side; ++x) {
            std::uint32_t c = x >= side ? blue : y > 0 ? green : x == 0 ? red : x == side - 1 ? white : green;
            std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * img->width + x) * 4];
            p[0] = static_cast<std::uint8_t>(c >> 24), p[1] = static_cast<std::uint8_t>(c >> 16);
            p[2] = static_cast<std::uint8_t>(c >> 8), p[3] = static_cast<std::uint8_t>(c);
        }
    auto s = std::make_shared<TileSet>();
    s->name = "\"two.tsj\"";
    s->tileCount = 2;
    s->columns = 2;
    s->tileWidth = s->tileHeight = side;
    s->image = img;
    return s;
}

TileGrid filled(int w, int h, std::uint32_t gid, int side = 72) {
    TileGrid g;
    g.width = w;
    g.height = h;
    g.cellWidth = g.cellHeight = side;
    g.gids.assign(static_cast<std::size_t>(w) * h, gid);
    g.tileSets = {twoTiles(side)};
    return g;
}

struct TileLayerTest : testing::Test {
    uitest::FakeRenderer recorder;
    Scene scene;
    GameObject* cameraObject = nullptr;

    void SetUp() override {
        resetTime();
        setRenderer(&recorder);
        scene.addSystem(std::make_unique<RenderSystem>(scene));
        cameraObject = &scene.createObject("Main Camera");
        cameraObject->addComponent<Camera>();  // 10 units high, 17.8 wide
    }
    void TearDown() override { setRenderer(nullptr); }

    TileLayer& layer(TileGrid grid, int order = 0, const char* name = "ground") {
        auto& t = scene.createObject(name).addComponent<TileLayer>();
        t.sortingOrder = order;
        t.setGrid(std::move(grid));
        return t;
    }
    const std::vector<uitest::DrawCall>& frame() {
        scene.frame(1 / 60.0f);
        return recorder.calls;
    }
};

TEST_F(TileLayerTest, EachChunkSeenIsComposedOnceAndDrawnAsOnePicture) {
    // 40x16 cells: 5x2 chunks. The camera at (9, 8) sees columns 0 to 17, all 16 rows.
    TileLayer& t = layer(filled(40, 16, 1));
    cameraObject->setPosition({9, 8, -10});
    auto first = frame();
    ASSERT_EQ(first.size(), 6u);  // chunk columns 0 to 2, both chunk rows
    EXPECT_EQ(t.chunkBuilds(), 6);
    for (int k = 0; k < 30; ++k) frame();
    auto later = frame();
    EXPECT_EQ(t.chunkBuilds(), 6);
    ASSERT_EQ(later.size(), first.size());
    for (std::size_t i = 0; i < later.size(); ++i) {
        EXPECT_EQ(later[i].image, first[i].image);  // the same picture, so the renderer's texture too
        EXPECT_EQ(later[i].rect, first[i].rect);
    }
    // One chunk is 8 cells of 72 px at 72 px a unit: drawn 1:1, the first at the screen's left.
    EXPECT_EQ(first[0].image->width, 8 * 72);
    EXPECT_FLOAT_EQ(first[0].rect.w, 576);
    EXPECT_FLOAT_EQ(first[0].rect.x, 640 - 9 * 72);
}

TEST_F(TileLayerTest, ChunksOutOfViewAreNeitherDrawnNorKept) {
    TileLayer& t = layer(filled(40, 16, 1));
    GameObject& o = t.gameObject();
    o.setPosition({100, 0, 0});
    cameraObject->setPosition({0, 8, -10});
    EXPECT_TRUE(frame().empty());  // the whole layer is to the right of the view
    EXPECT_EQ(t.chunkBuilds(), 0);

    cameraObject->setPosition({109, 8, -10});
    EXPECT_EQ(frame().size(), 6u);
    cameraObject->setPosition({135, 8, -10});  // columns 26 to 39: chunk columns 3 and 4
    EXPECT_EQ(frame().size(), 4u);
    EXPECT_EQ(t.chunkBuilds(), 10);
    for (std::uint64_t k = 0; k < TileLayer::keepUnseenDraws + 1; ++k) frame();
    EXPECT_EQ(t.cachedChunks(), 4);  // the chunks left behind let go of their pictures
    EXPECT_EQ(frame().size(), 4u);
    EXPECT_EQ(t.chunkBuilds(), 10);
}

TEST_F(TileLayerTest, ASwitchedOffLayerDrawsNothingAndKeepsNothing) {
    TileLayer& t = layer(filled(16, 8, 1));
    cameraObject->setPosition({8, 4, -10});
    EXPECT_EQ(frame().size(), 2u);
    t.gameObject().setActive(false);
    EXPECT_TRUE(frame().empty());
    EXPECT_EQ(t.cachedChunks(), 0);
    t.gameObject().setActive(true);
    EXPECT_EQ(frame().size(), 2u);
    EXPECT_EQ(t.chunkBuilds(), 4);
}

TEST_F(TileLayerTest, AChangedTileComposesItsChunkAgainAndOnlyThat) {
    TileLayer& t = layer(filled(16, 8, 1));
    cameraObject->setPosition({8, 4, -10});
    auto before = frame();
    t.setTile(12, 3, 2);
    auto after = frame();
    EXPECT_EQ(t.chunkBuilds(), 3);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].image, before[0].image);
    EXPECT_NE(after[1].image, before[1].image);
    // Column 12 is the fifth cell of the second chunk; row 3 from the top.
    EXPECT_TRUE(near(pixelAt(*after[1].image, 4 * 72 + 36, 3 * 72 + 36), 0, 0, 255));
    EXPECT_THROW(t.setTile(16, 0, 1), BindError);
    EXPECT_THROW(t.setTile(0, 0, 7), BindError);
}

TEST_F(TileLayerTest, ChunksAreCutToTheirTilesAndFlipsAreHonoured) {
    // Four tiles of 4 px in the middle of an otherwise empty grid; the empty chunk is not drawn.
    TileGrid g = filled(16, 4, 0, 4);
    auto at = [&](int c, int r) -> std::uint32_t& { return g.gids[static_cast<std::size_t>(r) * 16 + c]; };
    at(2, 1) = 1;
    at(3, 1) = 1 | TileLayer::flippedHorizontally;
    at(2, 2) = 1 | TileLayer::flippedVertically;
    at(3, 2) = 1 | TileLayer::flippedHorizontally | TileLayer::flippedVertically;
    layer(std::move(g));
    cameraObject->setPosition({8, 2, -10});
    auto calls = frame();
    ASSERT_EQ(calls.size(), 1u);
    const Image& img = *calls[0].image;
    ASSERT_EQ(img.width, 8);
    ASSERT_EQ(img.height, 8);
    // The red corner pixel of each tile, where each flip puts it.
    for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 7}, {7, 7}})
        EXPECT_TRUE(near(pixelAt(img, x, y), 255, 0, 0)) << x << "," << y;
    EXPECT_TRUE(near(pixelAt(img, 3, 0), 255, 255, 255));
    EXPECT_TRUE(near(pixelAt(img, 4, 0), 255, 255, 255));  // mirrored, the white corner comes first
    // Drawn where cells 2 to 3 (x) and rows 1 to 2 (y from the top of 4) are: x 2..4, y 1..3.
    Vec2 mid = CameraView{{8, 2}, 5}.worldToScreen({3, 2});
    EXPECT_FLOAT_EQ(calls[0].rect.x + calls[0].rect.w / 2, mid.x);
    EXPECT_FLOAT_EQ(calls[0].rect.y + calls[0].rect.h / 2, mid.y);
    EXPECT_FLOAT_EQ(calls[0].rect.w, 2 * 72);
}

TEST_F(TileLayerTest, ADiagonalFlipTurnsTheTileOverItsMainDiagonal) {
    TileGrid g = filled(2, 1, 0, 4);
    g.gids[0] = 1 | TileLayer::flippedDiagonally;
    g.gids[1] = 1 | TileLayer::flippedDiagonally | TileLayer::flippedHorizontally;  // a quarter turn clockwise
    layer(std::move(g));
    cameraObject->setPosition({1, 0.5f, -10});
    auto calls = frame();
    ASSERT_EQ(calls.size(), 1u);
    const Image& img = *calls[0].image;
    EXPECT_TRUE(near(pixelAt(img, 0, 0), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 0, 3), 255, 255, 255));
    EXPECT_TRUE(near(pixelAt(img, 7, 0), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(img, 7, 3), 255, 255, 255));
}

TEST_F(TileLayerTest, TileLayersTakeTurnsWithSpritesBySortingOrder) {
    cameraObject->setPosition({4, 4, -10});
    layer(filled(8, 8, 1), 20, "front");
    auto& sprite = scene.createObject("player").addComponent<SpriteRenderer>();
    sprite.sprite.image = solidImage(10, 10, red);
    layer(filled(8, 8, 2), -30, "back");
    auto calls = frame();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].image->width, 8 * 72);
    EXPECT_EQ(calls[1].image, sprite.sprite.image);
    EXPECT_EQ(calls[2].image->width, 8 * 72);
    EXPECT_TRUE(near(pixelAt(*calls[0].image, 10, 10), 0, 0, 255));  // the back layer is the blue one
}

TEST(TileGridTest, ProblemsNameTheCell) {
    TileGrid ok = filled(2, 2, 1);
    EXPECT_EQ(tileGridProblem(ok), "");
    struct Case {
        std::uint32_t gid;
        std::string expected;
    };
    const Case cases[] = {
        {3, "column 1, row 1 (from the top): unknown gid 3 (no tileset of the map has it)"},
        {1 | TileLayer::rotatedHexagonal,
         "column 1, row 1 (from the top): a tile turned by 120 degrees (a hexagonal map's flip) cannot be drawn"},
    };
    for (auto& c : cases) {
        TileGrid g = ok;
        g.gids[3] = c.gid;
        EXPECT_EQ(tileGridProblem(g), c.expected);
    }
    TileGrid small = ok;
    small.tileSets = {twoTiles(72)};
    auto cut = std::make_shared<TileSet>(*small.tileSets[0]);
    cut->tileCount = 4;  // more tiles than the picture holds
    small.tileSets = {cut};
    EXPECT_NE(tileGridProblem(small).find("smaller than its 4 tiles need"), std::string::npos)
        << tileGridProblem(small);
    TileLayer t;
    EXPECT_THROW(t.setGrid(TileGrid{}), BindError);
}

// Through the real software renderer, and again after the renderer was made anew.
TEST(TileLayerPixels, ShowOnScreenAndSurviveANewRenderer) {
    resetTime();
    Scene scene;
    scene.addSystem(std::make_unique<RenderSystem>(scene));
    auto& camera = scene.createObject("Main Camera").addComponent<Camera>();
    camera.backgroundColor = {0, 0, 0, 1};
    camera.gameObject().setPosition({8, 4, -10});
    // The left half blue, the right half green: columns 0-7 tile 2, 8-15 tile 1.
    TileGrid g = filled(16, 8, 1);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) g.gids[static_cast<std::size_t>(r) * 16 + c] = 2;
    scene.createObject("ground").addComponent<TileLayer>().setGrid(std::move(g));
    for (int run = 0; run < 2; ++run) {
        HeadlessBackend sdl;
        for (int k = 0; k < 2; ++k) scene.frame(1 / 60.0f);
        Image img = sdl.backend.capture();
        ASSERT_EQ(img.width, 1280) << run;
        // The grid spans x 0..16 around the camera's 8: 640 +- 576 px, all 720 rows.
        EXPECT_TRUE(near(pixelAt(img, 300, 360), 0, 0, 255)) << run;
        EXPECT_TRUE(near(pixelAt(img, 1000, 100), 0, 255, 0)) << run;
        EXPECT_TRUE(near(pixelAt(img, 40, 360), 0, 0, 0)) << run;  // left of the grid
    }
}

}  // namespace
