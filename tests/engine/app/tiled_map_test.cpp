// Chapters drawn in Tiled: a map named by a scene object becomes that object's children, placed
// from the map's bottom-left corner with y up, made from prefabs by class, and every mistake in
// the map, its tilesets or its properties is one clear error that leaves the scene empty.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app_test_files.h"
#include "engine/app/scene_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/paths.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/io/image_codec.h"
#include "engine/render/tile_layer.h"

namespace {

using engine::GameObject;
using engine::Scene;
using Json = nlohmann::json;

// Loads small Tiled maps through a scene file and checks the objects, fields and tile layers that
// result, or the error text. The fixture writes prefabs, a tileset and its picture into a
// temporary folder added to the asset roots; map() and objectLayer() assemble JSON text, and
// load() saves it as chapters/test.tmj and loads a scene whose "Chapter" object names that file.
// MapProbe gives map properties a reference, a ranged integer, a colour and a text to set. Maps
// that must fail are mostly rows of a table: loadError() returns the message, which has to begin
// with mapPrefix() and the row's text.
struct MapProbe : engine::Behaviour {
    engine::ObjectRef target;
    int points = 0;
    engine::Color tint;
    std::string label;
};
// Runs while the program starts, before a test can load a scene. The quoted names are the ones
// that prefabs and map properties use, as in "MapProbe.points", and the range 0 to 100 is what
// makes the value 1000 an error in the table of bad maps.
const bool registered = engine::registerComponent<MapProbe>("MapProbe", [](auto& t) {
    t.field("target", &MapProbe::target);
    t.field("points", &MapProbe::points, engine::Range::between(0, 100));
    t.field("tint", &MapProbe::tint);
    t.field("label", &MapProbe::label);
});

// A picture of 4x2 tiles of 32x16 pixels; tile k is filled with the grey k * 30.
void writeTilesetPicture(const std::string& path) {
    engine::Image img;
    img.width = 128;
    img.height = 32;
    // Four bytes a pixel; the loop below writes all of them.
    img.rgba.resize(128 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            // Rows lie one after another from the top, so pixel (x, y) starts at byte (y * 128 +
            // x) * 4.
            std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * 128 + x) * 4];
            // Integer division finds the tile: pixel (70, 20) gives (20 / 16) * 4 + 70 / 32 = 4 +
            // 2 = 6, grey 180. The last tile, 7, gives 210, so the grey still fits in a byte.
            int k = (y / 16) * 4 + x / 32;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(k * 30);
            p[3] = 255;
        }
    // An ofstream does not make missing folders; it would fail to open and write nothing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    auto bytes = engine::encodePng(img);
    // The stream is a temporary, closed at the end of this statement, so the picture is complete
    // on disk when the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own folder and scene, but the asset roots are shared by the whole process, so
// they are changed in SetUp() and put back in TearDown().
class TiledMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy, taken before the insertion below; TearDown() needs the list as it was.
        saved = engine::assetRoots();
        engine::assetRoots().insert(engine::assetRoots().begin(), dir.path());
        for (const char* d : {"prefabs", "chapters/tilesets", "tiles"}) std::filesystem::create_directories(dir / d);
        // Two components of one type with different points let a test tell "MapProbe" from
        // "MapProbe#1". The child's target names "Box" within the prefab, so each copy of the
        // prefab should point at its own box.
        dir.write("prefabs/box.json", R"({"objects": [
          {"name": "Box", "tag": "ground", "components": [{"type": "MapProbe", "points": 1}, {"type": "MapProbe", "points": 2}]},
          {"name": "Inside", "parent": "Box", "components": [{"type": "MapProbe", "target": "Box"}]}
        ]})");
        // A single object without children, for the tests where the prefab's shape does not
        // matter.
        dir.write("prefabs/enemy.json", R"({"objects": [{"name": "enemy", "components": [{"type": "MapProbe"}]}]})");
        // Found the way the chapters find the build's art: by what follows "assets/".
        writeTilesetPicture(dir / "tiles/test.png");
        // The folder in this image path does not exist here; only "tiles/test.png", the part after
        // "assets/", is found under the temporary root. With 8 tiles and a firstgid of 1, the
        // valid gids are 1 to 8.
        dir.write("chapters/tilesets/test.tsj", R"({"columns": 4, "image": "../../../build/assets/tiles/test.png",
          "imagewidth": 128, "imageheight": 32, "margin": 0, "spacing": 0, "name": "test",
          "tilecount": 8, "tilewidth": 32, "tileheight": 16, "type": "tileset"})");
    }
    // GoogleTest calls this even when the test body has failed, so later tests don't inherit the
    // temporary root.
    void TearDown() override { engine::assetRoots() = saved; }

    // A 10x5 map of 32x16 pixel tiles (320x80 pixels) with these layers.
    static std::string map(const std::string& layers, const std::string& extra = "") {
        // The tileset's source is relative to the map's own folder, chapters/. `extra` lands in
        // front of "layers", so it has to be empty or end with a comma.
        return R"({"type": "map", "orientation": "orthogonal", "infinite": false, "width": 10, "height": 5,
          "tilewidth": 32, "tileheight": 16, "tilesets": [{"firstgid": 1, "source": "tilesets/test.tsj"}], )" +
               extra + R"("layers": )" + layers + "}";
    }
    // `extra` holds more members of the layer, such as its offsets, and has to end with a comma
    // because "objects" follows it.
    static std::string objectLayer(const std::string& objects, const std::string& extra = "") {
        return R"({"type": "objectgroup", "name": "things", )" + extra + R"("objects": )" + objects + "}";
    }

    // `more` continues the scene's object list after "Chapter", so it has to start with a comma.
    // The host stands at x = 100 so that a test can tell local positions from world positions.
    void load(const std::string& mapText, const std::string& more = "") {
        // Stored before the scene is loaded, so mapPrefix() has the path even when the load
        // throws.
        mapPath = dir.write("chapters/test.tmj", mapText);
        engine::loadSceneText(scene,
                              R"({"objects": [
          {"name": "Chapter", "position": [100, 0], "map": "chapters/test.tmj"})" +
                                  more + R"(
        ]})",
                              "scenes/test.json");
    }
    // Only a SceneFileError counts as the expected failure. Another kind of exception passes
    // through and fails the test.
    std::string loadError(const std::string& mapText, const std::string& more = "") {
        try {
            load(mapText, more);
        } catch (const engine::SceneFileError& e) {
            // A failed load must not leave some of the objects behind, so this is checked for
            // every bad map and not in one test alone.
            EXPECT_TRUE(scene.objects().empty());
            return e.what();
        }
        // Reached when the map loaded after all; the empty text returned next keeps the caller
        // going after the failure is recorded.
        ADD_FAILURE() << "loaded";
        return "";
    }
    // What every message about the map starts with.
    std::string mapPrefix() const { return "scenes/test.json: object \"Chapter\" (#0), map " + mapPath; }

    // Searches the whole scene, children included, and goes on after the first match so that a
    // second object of the same name is reported. Don't use it for "Inside" when a map holds
    // several boxes.
    GameObject& only(const std::string& name) {
        GameObject* found = nullptr;
        for (auto& o : scene.objects())
            if (o->name() == name) {
                EXPECT_EQ(found, nullptr) << "two objects named " << name;
                found = o.get();
            }
        // The function returns a reference, so it has nothing to return for a missing object; the
        // exception ends the test as a failure.
        if (!found) throw std::runtime_error("no object " + name);
        return *found;
    }

    apptest::TempFolder dir;
    std::vector<std::string> saved;
    std::string mapPath;
    Scene scene;
};

// Compares position and scale relative to the parent, so the host's x = 100 plays no part. The
// scale defaults to 1, which suits points and objects exactly one tile large.
void expectAt(const GameObject& o, float x, float y, float sx = 1, float sy = 1) {
    // Adds the object's name to failures below, which would otherwise all point at the same lines
    // of this helper.
    SCOPED_TRACE(o.name());
    EXPECT_NEAR(o.localPosition().x, x, 1e-4);
    EXPECT_NEAR(o.localPosition().y, y, 1e-4);
    EXPECT_NEAR(o.localScale().x, sx, 1e-4);
    EXPECT_NEAR(o.localScale().y, sy, 1e-4);
}

TEST_F(TiledMapTest, ObjectsArePlacedFromTheBottomLeftCornerWithYUpInTilesOfTheMap) {
    // The four ways to place an object (rectangle, point, tile, turned rectangle), then a point
    // inside a layer inside a group. The map is 80 pixels high, so y = 80 in Tiled is height 0 in
    // the scene.
    load(map("[" + objectLayer(R"([
        {"id": 1, "name": "floor", "class": "box", "x": 64, "y": 16, "width": 96, "height": 32},
        {"id": 2, "name": "spot", "type": "box", "point": true, "x": 32, "y": 80},
        {"id": 3, "name": "picture", "class": "box", "gid": 2, "x": 0, "y": 80, "width": 32, "height": 16},
        {"id": 4, "name": "turned", "class": "box", "x": 0, "y": 0, "width": 32, "height": 16, "rotation": 90}
      ])") + R"(, {"type": "group", "name": "g", "offsetx": 32, "offsety": -16, "layers": [)" +
             objectLayer(R"([{"id": 5, "name": "shifted", "class": "box", "point": true, "x": 0, "y": 80}])",
                         R"("offsetx": 32, )") +
             "]}]"),
         R"(, {"name": "After"})");

    // A rectangle at its centre, its size in tiles as its scale: (64 + 48) / 32, (80 - 32) / 16.
    expectAt(only("floor"), 3.5f, 3, 3, 2);
    // A point has no size: x is 32 / 32 = 1, y is (80 - 80) / 16 = 0, and its scale stays 1.
    expectAt(only("spot"), 1, 0);
    // Tiled gives a tile object's y at its bottom edge, unlike a rectangle's. Half its width is
    // added to x: (0 + 16) / 32 = 0.5, while y stays at 0.
    expectAt(only("picture"), 0.5f, 0);  // a tile object stands on its bottom centre
    // Turned a quarter clockwise about its top-left corner: its centre swings to the left.
    expectAt(only("turned"), -0.25f, 4, 1, 2.0f / 2);
    // Clockwise in Tiled is a negative angle with y up. The remainder accepts both -90 and 270,
    // which are the same rotation.
    EXPECT_NEAR(std::remainder(only("turned").localEulerAngles().z + 90, 360.0f), 0, 1e-3);
    // In pixels, x = 0 + 32 + 32 = 64, two tiles; y = 80 - 16 = 64 from the top, so (80 - 64) / 16
    // = 1.
    expectAt(only("shifted"), 2, 1);  // the group's and the layer's offsets both apply

    GameObject& chapter = only("Chapter");
    // "shifted" too hangs directly under the host: neither its group nor its layer comes between
    // them.
    for (const char* n : {"floor", "spot", "picture", "turned", "shifted"}) EXPECT_EQ(only(n).parent(), &chapter) << n;
    // World position: the host's 100 plus the local 3.5.
    EXPECT_NEAR(only("floor").position().x, 103.5f, 1e-4);
    // In file order: the host, its map (each object followed by its prefab's children), what follows.
    EXPECT_EQ(scene.objects().front()->name(), "Chapter");
    // Index 0 is the host and 1 is "floor", so 2 is the child that came with the floor's prefab.
    EXPECT_EQ(scene.objects()[2]->name(), "Inside");
    EXPECT_EQ(scene.objects().back()->name(), "After");
}

TEST_F(TiledMapTest, PropertiesSetTagIdActiveAndFieldsLikeAPrefabOverride) {
    // "MapProbe.x" addresses the first component of that type and "MapProbe#1.x" the second, as
    // counting starts at 0. Object 7 refers to object 8, which stands later in the file, so
    // references can't be settled while objects are still being read in order.
    load(map("[" + objectLayer(R"([
        {"id": 7, "class": "box", "point": true, "x": 0, "y": 0, "properties": [
          {"name": "tag", "type": "string", "value": "platform"},
          {"name": "id", "type": "string", "value": "firstBox"},
          {"name": "MapProbe.points", "type": "int", "value": 40},
          {"name": "MapProbe#1.target", "type": "object", "value": 8},
          {"name": "MapProbe.tint", "type": "color", "value": "#80ff0000"},
          {"name": "MapProbe.label", "type": "string", "value": "Merhaba"}]},
        {"id": 8, "name": "foe", "class": "enemy", "point": true, "x": 0, "y": 0, "properties": [
          {"name": "active", "type": "bool", "value": false},
          {"name": "MapProbe.target", "type": "object", "value": 0}]},
        {"id": 9, "name": "hidden", "class": "enemy", "point": true, "x": 0, "y": 0, "visible": false}
      ])") + "," +
             objectLayer(R"([{"id": 10, "name": "inHiddenLayer", "class": "enemy", "point": true, "x": 0, "y": 0}])",
                         R"("visible": false, )") +
             "]"),
         R"(, {"name": "Pointer", "components": [{"type": "MapProbe", "target": "firstBox"}]})");

    GameObject& box = only("Box");  // no Tiled name: the prefab's
    EXPECT_EQ(box.tag(), "platform");
    auto probes = box.getComponents<MapProbe>();
    EXPECT_EQ(probes[0]->points, 40);
    // The override of 40 went to the first component alone.
    EXPECT_EQ(probes[1]->points, 2);  // the prefab's own
    EXPECT_EQ(probes[1]->target.get(), &only("foe"));
    // Tiled writes alpha first: in #80ff0000 the alpha is 0x80 = 128 and red is ff. Read as red
    // first, the red would come out near 0.5 and this would fail.
    EXPECT_FLOAT_EQ(probes[0]->tint.r, 1);
    EXPECT_NEAR(probes[0]->tint.a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(probes[0]->label, "Merhaba");
    EXPECT_EQ(only("Inside").getComponent<MapProbe>()->target.get(), &box);   // the copy's own references
    // An id given by a map property can be named by an object of the scene file, so both share one
    // set of ids.
    EXPECT_EQ(only("Pointer").getComponent<MapProbe>()->target.get(), &box);  // the scene names the map's id

    EXPECT_FALSE(only("foe").activeSelf());
    // An object property of 0 means "none" in Tiled, so it gives an empty reference and not the
    // error for an unknown object.
    EXPECT_EQ(only("foe").getComponent<MapProbe>()->target.get(), nullptr);
    EXPECT_FALSE(only("hidden").activeSelf());
    // The object itself is visible; the layer's "visible": false is enough to make it inactive.
    EXPECT_FALSE(only("inHiddenLayer").activeSelf());
    EXPECT_TRUE(only("Chapter").activeSelf());
}

TEST_F(TiledMapTest, TileLayersBecomeChildrenNamedAfterTheirLayer) {
    // One gid for each of the 10x5 cells, row by row from the top; 0 is an empty cell.
    std::vector<std::uint32_t> gids(50, 0);
    // Index 40 is row 40 / 10 = 4, column 0. Index 9 below is row 0, column 9.
    gids[40] = 1;                                          // bottom-left cell
    // The flip is a flag kept in the same number as the gid, so the value goes beyond a signed
    // 32-bit integer and the vector has to be unsigned.
    gids[9] = 8 | engine::TileLayer::flippedHorizontally;  // top-right, mirrored
    std::string data = Json(gids).dump();
    std::string empty = Json(std::vector<int>(50, 0)).dump();
    // Like the fixture's helpers, `extra` has to be empty or end with a comma, since "data"
    // follows it.
    auto layer = [&](const char* name, const std::string& d, const std::string& extra) {
        return std::string(R"({"type": "tilelayer", "name": ")") + name + R"(", "width": 10, "height": 5, )" + extra +
               R"("data": )" + d + "}";
    };
    load(map("[" + layer("back", data, R"("opacity": 0.5, )") + "," +
             layer("ground", empty, R"("offsetx": 64, "offsety": 16, "tintcolor": "#80ff0000", )") + "," +
             layer("front", empty,
                   R"("visible": false, "properties": [{"name": "sortingOrder", "type": "int", "value": 20}], )") +
             "]"));

    GameObject& back = only("back");
    EXPECT_EQ(back.parent(), &only("Chapter"));
    auto* tiles = back.getComponent<engine::TileLayer>();
    ASSERT_NE(tiles, nullptr);
    // Without a property the order comes from the layer's place in the map: -30 for the first and
    // -29 for the second, so later layers are drawn over earlier ones.
    EXPECT_EQ(tiles->sortingOrder, -30);
    EXPECT_FLOAT_EQ(tiles->color.a, 0.5f);
    EXPECT_EQ(tiles->grid().width, 10);
    // The row passed to tile() counts from the top, as in the file, although object positions have
    // y up.
    EXPECT_EQ(tiles->tile(0, 4), 1u);
    // The flag is still there: tile() returns the stored number, not the bare gid.
    EXPECT_EQ(tiles->tile(9, 0), 8u | engine::TileLayer::flippedHorizontally);
    ASSERT_EQ(tiles->grid().tileSets.size(), 1u);
    EXPECT_EQ(tiles->grid().tileSets[0]->image->width, 128);
    expectAt(back, 0, 0);
    EXPECT_EQ(only("ground").getComponent<engine::TileLayer>()->sortingOrder, -29);
    engine::Color tint = only("ground").getComponent<engine::TileLayer>()->color;  // Tiled's #aarrggbb
    EXPECT_FLOAT_EQ(tint.r, 1);
    EXPECT_FLOAT_EQ(tint.g, 0);
    EXPECT_NEAR(tint.a, 128 / 255.0f, 1e-4);
    // 64 / 32 = 2 tiles right; 16 pixels down is -16 / 16 = -1.
    expectAt(only("ground"), 2, -1);  // offsets in pixels, y down
    // An explicit sortingOrder property replaces the order that follows from the layer's place.
    EXPECT_EQ(only("front").getComponent<engine::TileLayer>()->sortingOrder, 20);
    EXPECT_FALSE(only("front").activeSelf());
}

TEST_F(TiledMapTest, APictureBesideItsTilesetIsFoundWithoutTheAssetsFolder) {
    // The picture lies next to the tileset file, and its path has no "assets/" in it, so it has to
    // be looked up relative to the tileset.
    writeTilesetPicture(dir / "chapters/tilesets/near.png");
    dir.write("chapters/tilesets/near.tsj", R"({"columns": 4, "image": "near.png", "tilecount": 8,
      "tilewidth": 32, "tileheight": 16, "type": "tileset"})");
    std::string text = map(R"([{"type": "tilelayer", "name": "ground", "width": 10, "height": 5, "data": )" +
                           Json(std::vector<int>(50, 3)).dump() + "}]");
    // 17 is the length of "tilesets/test.tsj"; change the two together.
    text.replace(text.find("tilesets/test.tsj"), 17, "tilesets/near.tsj");
    load(text);
    // All 50 cells hold gid 3, so which cell is read does not matter.
    EXPECT_EQ(only("ground").getComponent<engine::TileLayer>()->tile(5, 2), 3u);
}

// One row of the table: a map that must not load and the text its error has to begin with after
// mapPrefix().
struct BadMap {
    const char* name;
    std::string map;       // the whole map, or layers when it starts with '['
    std::string expected;  // after the map's prefix
};

// The message prefixes in the table rely on this id and name. "point": true stays in the polygon
// and tile cases as well, so those are recognised in spite of it. `rest` must not be empty, as a
// comma precedes it.
std::string obj(const std::string& rest) {
    return R"({"id": 17, "name": "enemy", "point": true, "x": 0, "y": 0, )" + rest + "}";
}
// Returns a bare list of layers, whose leading '[' makes the test wrap it with map(). Several
// objects can be passed, joined by commas.
std::string objLayer(const std::string& o) {
    return R"([{"type": "objectgroup", "name": "things", "objects": [)" + o + "]}]";
}
// The layer is 2x1 while map() is 10x5: the number of tiles is checked against the layer's own
// size, so "[1]" is reported as 1 of 2.
std::string tileLayer(const std::string& data, const std::string& extra = "") {
    return R"([{"type": "tilelayer", "name": "ground", "width": 2, "height": 1, )" + extra + R"("data": )" + data +
           "}]";
}

// Each name becomes part of a test's name, so it has to be unique and made of letters and digits.
// In HexagonalTurn, 268435457 is 2^28 + 1: gid 1 with the flag for a 120 degree turn. In BadJson,
// the second line has two spaces, "width" in quotes up to column 9, a colon and a space, which
// puts the stray brace at column 12.
const BadMap badMaps[] = {
    {"UnknownPrefab", objLayer(obj(R"("class": "enemyy")")),
     R"(: object 17 ("enemy", class "enemyy"): unknown prefab "prefabs/enemyy.json")"},
    {"NoClass", objLayer(obj(R"("class": "")")), R"(: object 17 ("enemy", class ""): has no class)"},
    {"FieldOfTheWrongKind",
     objLayer(
         obj(R"("class": "enemy", "properties": [{"name": "MapProbe.points", "type": "string", "value": "ten"}])")),
     R"(: object 17 ("enemy", class "enemy"), component "MapProbe", field "points": expected an integer, found a text)"},
    {"FieldOutOfRange",
     objLayer(obj(R"("class": "enemy", "properties": [{"name": "MapProbe.points", "type": "int", "value": 1000}])")),
     R"(: object 17 ("enemy", class "enemy"), component "MapProbe", field "points": expected a whole number from 0 to 100, found 1000)"},
    {"UnknownField",
     objLayer(obj(R"("class": "enemy", "properties": [{"name": "MapProbe.speed", "type": "int", "value": 1}])")),
     R"(: object 17 ("enemy", class "enemy"), component "MapProbe": unknown field "speed")"},
    {"ComponentThePrefabLacks",
     objLayer(obj(R"("class": "enemy", "properties": [{"name": "Balloon.flyTime", "type": "float", "value": 1}])")),
     R"(: object 17 ("enemy", class "enemy"), component "Balloon", field "override": the prefab's first object has no such component)"},
    {"UnknownProperty",
     objLayer(obj(R"("class": "enemy", "properties": [{"name": "speed", "type": "int", "value": 1}])")),
     R"(: object 17 ("enemy", class "enemy"): unknown property "speed")"},
    {"TagThatIsNotAText",
     objLayer(obj(R"("class": "enemy", "properties": [{"name": "tag", "type": "int", "value": 1}])")),
     R"(: object 17 ("enemy", class "enemy"): property "tag": expected a text)"},
    {"BadColour",
     objLayer(obj(R"("class": "enemy", "properties": [{"name": "MapProbe.tint", "type": "color", "value": ""}])")),
     R"(: object 17 ("enemy", class "enemy"): property "MapProbe.tint": expected a colour #aarrggbb, found "")"},
    {"ReferenceToNoObject",
     objLayer(obj(R"("class": "enemy", "properties": [{"name": "MapProbe.target", "type": "object", "value": 99}])")),
     R"(: object 17 ("enemy", class "enemy"): property "MapProbe.target": no object 99 in this map)"},
    {"TwoObjectsWithOneId", objLayer(obj(R"("class": "enemy")") + "," + obj(R"("class": "enemy")")),
     R"(: object 17 ("enemy", class "enemy"): another object of the map has the id 17)"},
    {"Polygon", objLayer(obj(R"("class": "enemy", "polygon": [{"x": 0, "y": 0}])")),
     R"(: object 17 ("enemy", class "enemy"): is a polygon: objects are rectangles, points or tiles)"},
    {"RectangleOfNoSize", objLayer(R"({"id": 17, "class": "enemy", "x": 0, "y": 0, "width": 0, "height": 0})"),
     R"(: object 17 (class "enemy"): is a rectangle of no size)"},
    {"TileObjectOfUnknownGid", objLayer(obj(R"("class": "enemy", "gid": 99, "width": 32, "height": 16)")),
     R"(: object 17 ("enemy", class "enemy"): unknown gid 99 (no tileset of the map has it))"},
    {"UnknownGidInALayer", tileLayer("[1, 99]"),
     R"(: layer "ground": column 1, row 0 (from the top): unknown gid 99 (no tileset of the map has it))"},
    {"HexagonalTurn", tileLayer("[1, 268435457]"),
     R"(: layer "ground": column 1, row 0 (from the top): a tile turned by 120 degrees)"},
    {"TooFewTiles", tileLayer("[1]"), R"(: layer "ground": expected 2x1 = 2 tiles, found 1)"},
    {"Base64Layer", tileLayer(R"("AQAAAA==")", R"("encoding": "base64", "compression": "zlib", )"),
     R"(: layer "ground": is saved as base64 (zlib): save the map as CSV, not infinite)"},
    {"InfiniteMap",
     R"({"type": "map", "orientation": "orthogonal", "infinite": true, "width": 2, "height": 1, "tilewidth": 32, "tileheight": 16, "layers": []})",
     ": the map is infinite: save the map as CSV, not infinite"},
    {"IsometricMap",
     R"({"type": "map", "orientation": "isometric", "width": 2, "height": 1, "tilewidth": 32, "tileheight": 16, "layers": []})",
     R"(: the map is "isometric": only orthogonal maps are read)"},
    {"MissingTileset",
     R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 32, "tileheight": 16,
       "tilesets": [{"firstgid": 1, "source": "tilesets/gone.tsj"}], "layers": []})",
     R"(: tileset "tilesets/gone.tsj": file not found)"},
    {"XmlTileset",
     R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 32, "tileheight": 16,
       "tilesets": [{"firstgid": 1, "source": "tilesets/test.tsx"}], "layers": []})",
     R"(: tileset "tilesets/test.tsx": is an XML tileset)"},
    {"MissingPicture",
     R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 32, "tileheight": 16,
       "tilesets": [{"firstgid": 1, "name": "inline", "columns": 4, "tilecount": 8, "tilewidth": 32, "tileheight": 16,
                     "image": "../build/assets/tiles/gone.png"}],
       "layers": [{"type": "tilelayer", "name": "ground", "width": 2, "height": 1, "data": [1, 0]}]})",
     R"(: tileset "inline": picture not found: "tiles/gone.png" (the build makes it: build the game first))"},
    {"TilesOfAnotherSize",
     R"({"type": "map", "orientation": "orthogonal", "width": 2, "height": 1, "tilewidth": 64, "tileheight": 16,
       "tilesets": [{"firstgid": 1, "source": "tilesets/test.tsj"}],
       "layers": [{"type": "tilelayer", "name": "ground", "width": 2, "height": 1, "data": [1, 0]}]})",
     R"(: layer "ground": column 0, row 0 (from the top): the tileset "tilesets/test.tsj" has 32x16 pixel tiles, the map 64x16)"},
    {"BadJson", "{\"type\": \"map\",\n  \"width\": }", ": bad JSON at line 2, column 12"},
};

// Joins the fixture's helpers with a table row as the parameter, so each bad map runs as its own
// test with a fresh folder and scene.
class BadTiledMap : public TiledMapTest, public ::testing::WithParamInterface<BadMap> {};

TEST_P(BadTiledMap, IsOneClearErrorAndNothingLoads) {
    const BadMap& c = GetParam();
    // Cases about the map's own header, its tilesets or its syntax bring a whole document; the
    // others give only layers.
    std::string text = c.map[0] == '[' ? map(c.map) : c.map;
    std::string message = loadError(text);
    // rfind() with position 0 can match only at the start, so this asks whether the message begins
    // with the expected text; more may follow. mapPrefix() is right here because loadError() has
    // already set mapPath.
    EXPECT_EQ(message.rfind(mapPrefix() + c.expected, 0), 0u) << message;
}

// Names the tests after their rows instead of their indexes, so a failure says which mistake it
// was about.
INSTANTIATE_TEST_SUITE_P(Cases, BadTiledMap, ::testing::ValuesIn(badMaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TiledMapTest, TheHostsMistakesAndIdsSharedWithTheSceneAreNamedInTheSceneFile) {
    std::string text =
        map(objLayer(obj(R"("class": "enemy", "properties": [{"name": "id", "type": "string", "value": "dup"}])")));
    // The id "dup" comes once from a map property and once from the scene's own object. Each file
    // is fine alone; the clash appears only when both are loaded.
    EXPECT_NE(loadError(text, R"(, {"name": "Other", "id": "dup"})").find("duplicate id \"dup\""), std::string::npos);

    mapPath = dir.write("chapters/test.tmj", text);
    // Loads a scene made of the given host alone. If that succeeds it returns "loaded", which then
    // shows up as the wrong text in the comparison.
    auto error = [&](const std::string& host) {
        try {
            engine::loadSceneText(scene, R"({"objects": [)" + host + "]}", "scenes/test.json");
        } catch (const engine::SceneFileError& e) {
            EXPECT_TRUE(scene.objects().empty());
            return std::string(e.what());
        }
        return std::string("loaded");
    };
    // Here the fault lies in the host's "map" field, so the message names that field and not a
    // place inside a map.
    EXPECT_EQ(error(R"({"name": "Chapter", "map": "chapters/gone.tmj"})"),
              R"(scenes/test.json: object "Chapter" (#0), field "map": file not found: "chapters/gone.tmj")");
    EXPECT_EQ(
        error(R"({"name": "Chapter", "map": 3})"),
        R"(scenes/test.json: object "Chapter" (#0), field "map": expected a map file ("chapters/chapter1.tmj"), found an integer)");
}

// The chapter's map makes a "loop" object, whose prefab names the same map again. Unless the
// loader notices this, the nesting would have no end. The text is searched for anywhere in the
// message, since the outer map and object are named before it.
TEST_F(TiledMapTest, APrefabMadeInsideItsOwnMapIsAnError) {
    dir.write("prefabs/loop.json", R"({"objects": [{"name": "Loop", "map": "chapters/test.tmj"}]})");
    std::string message = loadError(map(objLayer(obj(R"("class": "loop")"))));
    EXPECT_NE(
        message.find(
            R"(prefab "prefabs/loop.json", object "Loop" (#0), field "map": the map "chapters/test.tmj" holds itself)"),
        std::string::npos)
        << message;
}

}  // namespace
