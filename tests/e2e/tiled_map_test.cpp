// A chapter drawn in Tiled, played by the real program: its tiles on screen and its objects made
// from their prefabs, or, for a broken map, the one line a designer reads to fix it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/app_test_files.h"
#include "engine/io/image_codec.h"
#include "program_run.h"

namespace {

using e2e::runGame;

// The folder the program runs in: prefabs are found relative to it, as a designer's own would.
struct Chapter {
    apptest::TempFolder dir;
    std::string scene;

    explicit Chapter(const std::string& objectClass) {
        std::filesystem::create_directories(dir / "chapters/tilesets");
        std::filesystem::create_directories(dir / "prefabs");
        // Two 72 px tiles: blue and green.
        engine::Image img;
        img.width = 144;
        img.height = 72;
        img.rgba.resize(144 * 72 * 4);
        for (int y = 0; y < 72; ++y)
            for (int x = 0; x < 144; ++x) {
                std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 144 + x) * 4];
                p[0] = 0, p[1] = x < 72 ? 0 : 255, p[2] = x < 72 ? 255 : 0, p[3] = 255;
            }
        auto png = engine::encodePng(img);
        std::ofstream(dir / "chapters/tilesets/look.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        dir.write(
            "chapters/tilesets/look.tsj",
            R"({"columns": 2, "image": "look.png", "tilecount": 2, "tilewidth": 72, "tileheight": 72, "type": "tileset"})");
        // 20x8 tiles: the bottom row blue, the one above green; a red box stands on them.
        std::string data;
        for (int i = 0; i < 160; ++i) data += std::string(i ? "," : "") + (i >= 140 ? "1" : i >= 120 ? "2" : "0");
        dir.write("chapters/c.tmj", R"({"type": "map", "orientation": "orthogonal", "infinite": false,
          "width": 20, "height": 8, "tilewidth": 72, "tileheight": 72,
          "tilesets": [{"firstgid": 1, "source": "tilesets/look.tsj"}],
          "layers": [{"type": "tilelayer", "name": "ground", "width": 20, "height": 8, "data": [)" +
                                        data + R"(]},
                     {"type": "objectgroup", "name": "things", "objects": [
                       {"id": 17, "name": "enemy", "class": ")" +
                                        objectClass + R"(", "x": 288, "y": 360, "width": 144, "height": 72}]}]})");
        dir.write("prefabs/box.json", R"({"objects": [{"name": "Box", "components": [
          {"type": "SpriteRenderer", "sprite": "emoji:🟥", "color": "#ff0000"}]}]})");
        scene = dir.write("scene.json", R"({"objects": [
          {"name": "Main Camera", "position": [9, 4, -10], "components": [{"type": "Camera", "backgroundColor": "#000000"}]},
          {"name": "Chapter", "map": "chapters/c.tmj"}]})");
    }
};

TEST(TiledMapProgram, DrawsTheTilesAndMakesTheObjects) {
    Chapter c("box");
    auto r = runGame({"--headless", "--scene-file", c.scene, "--frames", "2", "--screenshot", c.dir / "shot.png",
                      "--data-dir", c.dir / "data"},
                     c.dir.path());
    ASSERT_EQ(r.status, 0) << r.err;
    auto shot = engine::loadImageFile(c.dir / "shot.png");
    ASSERT_TRUE(shot);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = shot->pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // The camera at (9, 4) sees y from -1 to 9: the bottom row (y 0..1) is at 576..648 px.
    EXPECT_EQ(at(100, 610), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(at(100, 540), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(at(100, 680), (std::array<int, 3>{0, 0, 0}));  // below the map
    // The box: 2x1 tiles centred on (5, 2.5), so at 352 px across and 468 px down.
    EXPECT_GT(at(352, 468)[0], 150);
    EXPECT_LT(at(352, 468)[1], 100);
}

TEST(TiledMapProgram, ABrokenMapIsOneLineNamingTheSceneObjectTheMapAndTheTiledObject) {
    Chapter c("enemyy");
    auto r =
        runGame({"--headless", "--scene-file", c.scene, "--frames", "0", "--data-dir", c.dir / "data"}, c.dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.scene + ": object \"Chapter\" (#1), map "), std::string::npos) << r.err;
    EXPECT_NE(
        r.err.find("chapters/c.tmj: object 17 (\"enemy\", class \"enemyy\"): unknown prefab \"prefabs/enemyy.json\""),
        std::string::npos)
        << r.err;
}

}  // namespace
