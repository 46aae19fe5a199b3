// The scene-file loader: a good file binds objects, parents, references and fields, and wakes
// behaviours in file order with every reference in place; each kind of bad content is an error
// that names the file, the object, the component and the field, and leaves nothing behind.
#include "engine/app/scene_file.h"

#include <gtest/gtest.h>

#include "app_test_files.h"
#include "engine/core/behaviour.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using engine::GameObject;
using engine::Scene;

struct LoadProbe : engine::Behaviour {
    engine::ObjectRef other;
    engine::Ref<LoadProbe> peer;
    int count = 0;
    std::vector<int> items;

    struct Wake {
        std::string object;
        bool otherBound;
        bool peerBound;
        int count;
    };
    static std::vector<Wake>& wakes() {
        static std::vector<Wake> w;
        return w;
    }
    void awake() override { wakes().push_back({gameObject().name(), other != nullptr, peer != nullptr, count}); }
};

const bool registered = engine::registerComponent<LoadProbe>("LoadProbe", [](auto& t) {
    t.field("other", &LoadProbe::other);
    t.field("peer", &LoadProbe::peer);
    t.field("count", &LoadProbe::count);
    t.field("items", &LoadProbe::items);
});

// A component that is not a behaviour: it has no enabled flag unless its type names one.
struct PlainPart : engine::Component {
    int n = 0;
};
const bool plainRegistered = engine::registerComponent<PlainPart>("PlainPart", [](auto& t) { t.field("n", &PlainPart::n); });

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetTime();
        LoadProbe::wakes().clear();
    }
    void load(const std::string& text) { engine::loadSceneText(scene, text, "scenes/test.json"); }
    Scene scene;
};

TEST_F(SceneFileTest, GoodFileBindsParentsReferencesAndFieldsBeforeAnythingWakes) {
    // The child comes first and names its parent and its peer, both made later in the file.
    load(R"({"objects": [
      {"name": "Child", "parent": "root", "position": [1, 2],
       "components": [{"type": "LoadProbe", "other": "Target", "peer": "root", "count": 3, "items": [4, 5]}]},
      {"name": "Root", "id": "root", "position": [10, 0], "rotation": [90], "scale": [2, 2],
       "components": [{"type": "LoadProbe", "peer": "Child"}]},
      {"name": "Target", "tag": "Goal", "active": false},
      {"name": "Panel", "layer": "ui", "position": [640, 360], "size": [200, 50]},
      {"name": "Sleeper", "components": [{"type": "LoadProbe", "enabled": false}]}
    ]})");

    ASSERT_EQ(scene.objects().size(), 5u);
    GameObject& child = *scene.findAny("Child");
    GameObject& root = *scene.findAny("Root");
    GameObject& target = *scene.findAny("Target");
    EXPECT_EQ(child.parent(), &root);
    // Positions are local: (1, 2) scaled by 2 and turned a quarter round, from (10, 0).
    EXPECT_NEAR(child.localPosition().x, 1, 1e-5);
    EXPECT_NEAR(child.position().x, 6, 1e-4);
    EXPECT_NEAR(child.position().y, 2, 1e-4);
    EXPECT_FLOAT_EQ(root.localScale().z, 1);

    auto* probe = child.getComponent<LoadProbe>();
    EXPECT_EQ(probe->other, &target);
    EXPECT_EQ(probe->peer, root.getComponent<LoadProbe>());
    EXPECT_EQ(probe->items, (std::vector<int>{4, 5}));
    EXPECT_EQ(target.tag(), "Goal");
    EXPECT_FALSE(target.activeSelf());
    GameObject& panel = *scene.findAny("Panel");
    EXPECT_EQ(panel.layer(), engine::Layer::ui);
    EXPECT_FLOAT_EQ(panel.size().x, 200);
    EXPECT_FALSE(scene.findAny("Sleeper")->getComponent<LoadProbe>()->enabled);

    // File order, and every reference already bound when the first one woke.
    auto& w = LoadProbe::wakes();
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].object, "Child");
    EXPECT_TRUE(w[0].otherBound && w[0].peerBound);
    EXPECT_EQ(w[0].count, 3);
    EXPECT_EQ(w[1].object, "Root");
    EXPECT_TRUE(w[1].peerBound);
    EXPECT_EQ(w[2].object, "Sleeper");
    EXPECT_FALSE(scene.loading());
}

TEST_F(SceneFileTest, ReferenceMeansAnIdBeforeAName) {
    // Two objects are named "Twin"; the second also has it as its id, so the reference is clear.
    load(R"({"objects": [
      {"name": "Twin"},
      {"name": "Other", "id": "Twin"},
      {"name": "Twin"},
      {"name": "Pointer", "components": [{"type": "LoadProbe", "other": "Twin"}]}
    ]})");
    EXPECT_EQ(scene.findAny("Pointer")->getComponent<LoadProbe>()->other, scene.findAny("Other"));
}

struct BadCase {
    const char* what;
    const char* text;
    const char* message;  // a part of the error message
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }
};

class BadSceneFile : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneFile, IsAClearErrorAndLeavesNothingBehind) {
    const BadCase& c = GetParam();
    try {
        load(c.text);
        FAIL() << "loaded: " << c.text;
    } catch (const engine::SceneFileError& e) {
        std::string m = e.what();
        EXPECT_EQ(m.rfind("scenes/test.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
    // Nothing of a broken file woke or stayed.
    EXPECT_TRUE(LoadProbe::wakes().empty());
    EXPECT_TRUE(scene.objects().empty());
    EXPECT_FALSE(scene.loading());
}

const BadCase badCases[] = {
    {"truncated", R"({"objects": [)", "bad JSON at line 1, column 14"},
    {"json_line", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "bad JSON at line 2, column 16"},
    {"not_an_object", "[]", "expected an object"},
    {"top_key", R"({"objects": [], "object": []})", "unknown key \"object\""},
    {"no_objects", R"({})", "\"objects\" is missing"},
    {"duplicate_key", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "count": 1, "count": 2}]}]})",
     "duplicate key \"count\" in objects[0].components[0]"},
    {"object_key", R"({"objects": [{"name": "A", "positon": [0, 0]}]})", "object \"A\" (#0): unknown key \"positon\""},
    {"no_name", R"({"objects": [{"name": "A"}, {"tag": "B"}]})", "object (#1): \"name\" is missing"},
    {"layer", R"({"objects": [{"name": "A", "layer": "screen"}]})", "object \"A\" (#0), field \"layer\": expected \"world\" or \"ui\""},
    {"position", R"({"objects": [{"name": "A", "position": "0,0"}]})", "object \"A\" (#0), field \"position\": expected [x, y, z]"},
    {"rotation", R"({"objects": [{"name": "A", "rotation": [0, 90]}]})", "field \"rotation\": expected [z] or [x, y, z]"},
    {"active", R"({"objects": [{"name": "A", "active": 1}]})", "field \"active\": expected true or false, found an integer"},
    {"unknown_type", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "PlayerMovment"}]}]})",
     "object \"B\" (#1), component \"PlayerMovment\": unknown component type"},
    {"no_type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})", "\"type\" is missing"},
    {"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "cont": 1}]}]})",
     "component \"LoadProbe\": unknown field \"cont\" (known: other, peer, count, items, enabled)"},
    {"enabled_on_a_non_behaviour", R"({"objects": [{"name": "A", "components": [{"type": "PlainPart", "enabled": true}]}]})",
     "component \"PlainPart\": unknown field \"enabled\" (known: n)"},
    {"mistyped_field",
     R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "Player", "components": [{"type": "LoadProbe", "count": "three"}]}]})",
     "object \"Player\" (#3), component \"LoadProbe\", field \"count\": expected an integer, found a text"},
    {"mistyped_list_entry", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "items": [1, true]}]}]})",
     "field \"items\": [1]: expected an integer"},
    {"dangling_reference", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "other": "Ghost"}]}]})",
     "field \"other\": no object has the id or name \"Ghost\""},
    {"ambiguous_reference",
     R"({"objects": [{"name": "Twin"}, {"name": "Twin"}, {"name": "A", "components": [{"type": "LoadProbe", "other": "Twin"}]}]})",
     "\"Twin\" is ambiguous"},
    {"component_reference_to_an_object_without_it",
     R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "LoadProbe", "peer": "B"}]}]})",
     "field \"peer\": object \"B\" has no LoadProbe"},
    {"duplicate_id", R"({"objects": [{"name": "A", "id": "x"}, {"name": "B", "id": "x"}]})",
     "object \"B\" (#1), field \"id\": duplicate id \"x\", already used by object \"A\" (#0)"},
    {"dangling_parent", R"({"objects": [{"name": "A", "parent": "Nobody"}]})", "field \"parent\": no object has the id or name"},
    {"parent_cycle", R"({"objects": [{"name": "A", "parent": "C"}, {"name": "B", "parent": "A"}, {"name": "C", "parent": "B"}]})",
     "object \"A\" (#0), field \"parent\": parent cycle \"A\" -> \"C\" -> \"B\" -> \"A\""},
    {"own_parent", R"({"objects": [{"name": "A", "parent": "A"}]})", "parent cycle \"A\" -> \"A\""},
    {"parent_on_the_other_layer", R"({"objects": [{"name": "World"}, {"name": "Label", "layer": "ui", "parent": "World"}]})",
     "is on the other layer"},
    {"components_not_a_list", R"({"objects": [{"name": "A", "components": {"type": "LoadProbe"}}]})",
     "field \"components\": expected a list"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFile, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SceneFileTest, ReadsFilesAndNamesAMissingOne) {
    apptest::TempFolder dir;
    std::string path = dir.write("one.json", R"({"objects": [{"name": "Only"}]})");
    engine::loadSceneFile(scene, path);
    EXPECT_NE(scene.find("Only"), nullptr);

    Scene other;
    std::string missing = dir / "none.json";
    try {
        engine::loadSceneFile(other, missing);
        FAIL();
    } catch (const engine::SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), missing + ": cannot be read");
    }
}

}  // namespace
