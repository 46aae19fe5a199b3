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

// Feeds JSON scenes to the loader and checks the objects, or the error, that come out. This probe
// component has a field of each kind the loader must bind, and on waking it records what was
// already bound into a list shared by all probes. The fixture clears that list before each test,
// so its content tells which behaviours woke, in what order and in what state. Good scenes are
// checked through the scene and the list; the table of bad ones must leave both empty.
struct LoadProbe : engine::Behaviour {
    engine::ObjectRef other;
    engine::Ref<LoadProbe> peer;
    int count = 0;
    std::vector<int> items;
    float weight = 1;
    std::vector<engine::Vec2> spots;
    engine::ObjectRef holder;

    // A snapshot taken at wake time: the name is copied and the references are reduced to flags,
    // so later changes to the scene cannot alter what was seen.
    struct Wake {
        std::string object;
        bool otherBound;
        bool peerBound;
        int count;
    };
    // The list is a local static, made on first use, so it outlives each scene and test. A failed
    // load can still be checked after its objects are gone.
    static std::vector<Wake>& wakes() {
        static std::vector<Wake> w;
        return w;
    }
    void awake() override { wakes().push_back({gameObject().name(), other != nullptr, peer != nullptr, count}); }
};

// Runs during static initialisation, before main, so the type name is known when the first test
// loads a scene. The order of the fields matters to one case: the "unknown field" message lists
// them in this order, with "enabled" last.
const bool registered = engine::registerComponent<LoadProbe>("LoadProbe", [](auto& t) {
    t.field("other", &LoadProbe::other);
    t.field("peer", &LoadProbe::peer);
    t.field("count", &LoadProbe::count);
    // Three entries load and four are refused.
    t.field("items", &LoadProbe::items, engine::ListLength{0, 3});
    // The lower end is excluded and the upper included: 0 is an error, 10 loads.
    t.field("weight", &LoadProbe::weight, engine::Range::above(0, 10));
    // Both ends are included, and the range holds for each number of each vector: in [[0, 0], [1,
    // 6]] the 6 is refused and the entry is named as [1].
    t.field("spots", &LoadProbe::spots, engine::Range::between(-5, 5));
    // A rule of the field's own: a text it returns becomes the error, an empty one accepts the
    // value. An unset reference passes. It counts children, so it gives the right answer only once
    // the parents are linked.
    t.field("holder", &LoadProbe::holder, [](const engine::ObjectRef& o) -> std::string {
        return o && o->childCount() == 0 ? "\"" + o->name() + "\" holds nothing" : "";
    });
});

// A component that is not a behaviour: it has no enabled flag unless its type names one.
struct PlainPart : engine::Component {
    int n = 0;
};
// Registers "n" alone, so "enabled" on this type is refused as an unknown field. The flag needs
// its own name because both registrations share the namespace.
const bool plainRegistered =
    engine::registerComponent<PlainPart>("PlainPart", [](auto& t) { t.field("n", &PlainPart::n); });

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetTime();
        // The list is shared by the process, so wakes of an earlier test would otherwise be
        // counted in this one.
        LoadProbe::wakes().clear();
    }
    // Parses the text directly; the path serves only as the start of error messages.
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

    // Stops the test here if objects are missing, since the lines below dereference what they look
    // up.
    ASSERT_EQ(scene.objects().size(), 5u);
    GameObject& child = *scene.findAny("Child");
    GameObject& root = *scene.findAny("Root");
    GameObject& target = *scene.findAny("Target");
    EXPECT_EQ(child.parent(), &root);
    // Positions are local: (1, 2) scaled by 2 and turned a quarter round, from (10, 0).
    EXPECT_NEAR(child.localPosition().x, 1, 1e-5);
    // Scaled, (1, 2) becomes (2, 4); a turn of 90 degrees makes it (-4, 2); adding (10, 0) gives
    // (6, 2).
    EXPECT_NEAR(child.position().x, 6, 1e-4);
    EXPECT_NEAR(child.position().y, 2, 1e-4);
    // A scale given as two numbers leaves the depth at 1.
    EXPECT_FLOAT_EQ(root.localScale().z, 1);

    auto* probe = child.getComponent<LoadProbe>();
    EXPECT_EQ(probe->other, &target);
    // The file gives an object's id, "root", and the field receives the LoadProbe on that object.
    EXPECT_EQ(probe->peer, root.getComponent<LoadProbe>());
    EXPECT_EQ(probe->items, (std::vector<int>{4, 5}));
    EXPECT_EQ(target.tag(), "Goal");
    EXPECT_FALSE(target.activeSelf());
    GameObject& panel = *scene.findAny("Panel");
    EXPECT_EQ(panel.layer(), engine::Layer::ui);
    EXPECT_FLOAT_EQ(panel.size().x, 200);
    // Disabled from the file, yet it appears in the wakes below: the flag does not hold back
    // awake().
    EXPECT_FALSE(scene.findAny("Sleeper")->getComponent<LoadProbe>()->enabled);

    // File order, and every reference already bound when the first one woke.
    auto& w = LoadProbe::wakes();
    // Five objects, but only Child, Root and Sleeper carry a probe.
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0].object, "Child");
    // "Target" and "Root" come after "Child" in the file, so binding each reference as its object
    // was read would leave these unset.
    EXPECT_TRUE(w[0].otherBound && w[0].peerBound);
    // The field values are also in place before the wake: 3 comes from the file, the default is 0.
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
    // Without the id, "Twin" would match two names and be refused, as the ambiguous_reference case
    // shows.
    EXPECT_EQ(scene.findAny("Pointer")->getComponent<LoadProbe>()->other, scene.findAny("Other"));
}

// One broken scene and the error it must give. The first member also names the test, so it must be
// unique and hold only letters, digits and underscores.
struct BadCase {
    const char* what;
    const char* text;
    // Matched anywhere in the text, so a case can leave out the parts it is not about.
    const char* message;  // a part of the error message
    // Found by GoogleTest when it prints a parameter; without it the struct would be shown as raw
    // bytes.
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }
};

// Takes the loading helper and the cleared wake list from the fixture, and one table row per test
// from the parameter interface.
class BadSceneFile : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneFile, IsAClearErrorAndLeavesNothingBehind) {
    const BadCase& c = GetParam();
    try {
        load(c.text);
        // Leaves the test function at once, so the checks after the try block run only when the
        // load was refused.
        FAIL() << "loaded: " << c.text;
    } catch (const engine::SceneFileError& e) {
        std::string m = e.what();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file's name.
        EXPECT_EQ(m.rfind("scenes/test.json: ", 0), 0u) << m;
        EXPECT_NE(m.find(c.message), std::string::npos) << m;
    }
    // Nothing of a broken file woke or stayed.
    EXPECT_TRUE(LoadProbe::wakes().empty());
    EXPECT_TRUE(scene.objects().empty());
    // The scene must not stay marked as loading when the loader leaves by an exception.
    EXPECT_FALSE(scene.loading());
}

// The number after # is an object's place in the list, from 0, while JSON lines and columns count
// from 1: the truncated text is 13 characters long, so its error is at column 14. When a cycle is
// reached from outside, as with A -> B -> C -> B, the error belongs to B, the first object on the
// cycle, not to A.
const BadCase badCases[] = {
    {"truncated", R"({"objects": [)", "bad JSON at line 1, column 14"},
    {"json_line", "{\"objects\": [\n  {\"name\": \"A\",}\n]}", "bad JSON at line 2, column 16"},
    {"number_beyond_json", R"({"objects": [{"name": "A", "position": [1e400, 0]}]})",
     "bad JSON at line 1, column 45: number overflow parsing '1e400'"},
    {"not_an_object", "[]", "expected an object"},
    {"top_key", R"({"objects": [], "object": []})", "unknown key \"object\""},
    {"no_objects", R"({})", "\"objects\" is missing"},
    {"duplicate_key", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "count": 1, "count": 2}]}]})",
     "duplicate key \"count\" in objects[0].components[0]"},
    {"duplicate_key_deeper",
     R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "LoadProbe", "items": [1, 2]}, {"type": "LoadProbe", "type": "PlainPart"}]}]})",
     "duplicate key \"type\" in objects[1].components[1]"},
    {"object_key", R"({"objects": [{"name": "A", "positon": [0, 0]}]})", "object \"A\" (#0): unknown key \"positon\""},
    {"no_name", R"({"objects": [{"name": "A"}, {"tag": "B"}]})", "object (#1): \"name\" is missing"},
    {"layer", R"({"objects": [{"name": "A", "layer": "screen"}]})",
     "object \"A\" (#0), field \"layer\": expected \"world\" or \"ui\""},
    {"position", R"({"objects": [{"name": "A", "position": "0,0"}]})",
     "object \"A\" (#0), field \"position\": expected [x, y, z]"},
    {"rotation", R"({"objects": [{"name": "A", "rotation": [0, 90]}]})",
     "field \"rotation\": expected [z] or [x, y, z]"},
    {"active", R"({"objects": [{"name": "A", "active": 1}]})",
     "field \"active\": expected true or false, found an integer"},
    {"unknown_type", R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "PlayerMovment"}]}]})",
     "object \"B\" (#1), component \"PlayerMovment\": unknown component type"},
    {"no_type", R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})", "\"type\" is missing"},
    {"unknown_field", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "cont": 1}]}]})",
     "component \"LoadProbe\": unknown field \"cont\" (known: other, peer, count, items, weight, spots, holder, "
     "enabled)"},
    {"enabled_on_a_non_behaviour",
     R"({"objects": [{"name": "A", "components": [{"type": "PlainPart", "enabled": true}]}]})",
     "component \"PlainPart\": unknown field \"enabled\" (known: n)"},
    {"mistyped_field",
     R"({"objects": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "Player", "components": [{"type": "LoadProbe", "count": "three"}]}]})",
     "object \"Player\" (#3), component \"LoadProbe\", field \"count\": expected an integer, found a text"},
    {"mistyped_list_entry",
     R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "items": [1, true]}]}]})",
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
    {"dangling_parent", R"({"objects": [{"name": "A", "parent": "Nobody"}]})",
     "field \"parent\": no object has the id or name"},
    {"parent_cycle",
     R"({"objects": [{"name": "A", "parent": "C"}, {"name": "B", "parent": "A"}, {"name": "C", "parent": "B"}]})",
     "object \"A\" (#0), field \"parent\": parent cycle \"A\" -> \"C\" -> \"B\" -> \"A\""},
    {"own_parent", R"({"objects": [{"name": "A", "parent": "A"}]})", "parent cycle \"A\" -> \"A\""},
    {"parent_on_the_other_layer",
     R"({"objects": [{"name": "World"}, {"name": "Label", "layer": "ui", "parent": "World"}]})",
     "is on the other layer"},
    {"cycle_reached_from_outside_it",
     R"({"objects": [{"name": "A", "parent": "B"}, {"name": "B", "parent": "C"}, {"name": "C", "parent": "B"}]})",
     "object \"B\" (#1), field \"parent\": parent cycle \"B\" -> \"C\" -> \"B\""},
    // Numbers: finite, within the field's range, or the loader's own for object keys.
    {"beyond_a_float", R"({"objects": [{"name": "A", "position": [0, 1e308]}]})",
     "object \"A\" (#0), field \"position\": expected a finite number, found 1e+308"},
    {"integer_beyond_the_default_range",
     R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "count": 2000000}]}]})",
     "field \"count\": expected a whole number from -1000000 to 1000000, found 2000000"},
    {"number_below_its_range", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "weight": 0}]}]})",
     "component \"LoadProbe\", field \"weight\": expected a number above 0 and at most 10, found 0"},
    {"number_above_its_range", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "weight": 10.5}]}]})",
     "field \"weight\": expected a number above 0 and at most 10, found 10.5"},
    {"vector_in_a_list_beyond_its_range",
     R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "spots": [[0, 0], [1, 6]]}]}]})",
     "field \"spots\": [1]: expected a number from -5 to 5, found 6"},
    {"list_too_long", R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "items": [1, 2, 3, 4]}]}]})",
     "field \"items\": expected at most 3 entries, found 4"},
    {"rule_of_the_field",
     R"({"objects": [{"name": "Box"}, {"name": "A", "components": [{"type": "LoadProbe", "holder": "Box"}]}]})",
     "field \"holder\": \"Box\" holds nothing"},
    {"colour_channel_above_1",
     R"({"objects": [{"name": "A", "components": [{"type": "LoadProbe", "items": []}]}, {"name": "B", "components": [{"type": "Camera", "backgroundColor": [0.5, 1.5, 0]}]}]})",
     "object \"B\" (#1), component \"Camera\", field \"backgroundColor\": expected a colour [r, g, b, a] from 0 to 1, "
     "found 1.5"},
    {"negative_colour",
     R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "color": [0, 0, 0, -0.5]}]}]})",
     "expected a colour [r, g, b, a] from 0 to 1, found -0.5"},
    {"zero_scale", R"({"objects": [{"name": "A", "scale": [1, 0]}]})",
     "field \"scale\": expected each scale from 0.001 to 1000"},
    {"zero_depth_scale", R"({"objects": [{"name": "A", "scale": [1, 1, 0]}]})", "field \"scale\": expected each scale"},
    {"zero_ui_size", R"({"objects": [{"name": "A", "layer": "ui", "size": [0, 10]}]})",
     "field \"size\": expected a number above 0 and at most 10000, found 0"},
    {"components_not_a_list", R"({"objects": [{"name": "A", "components": {"type": "LoadProbe"}}]})",
     "field \"components\": expected a list"},
};

// Makes one test per row, named by its first member, so a single broken scene can be run by name.
INSTANTIATE_TEST_SUITE_P(Cases, BadSceneFile, ::testing::ValuesIn(badCases),
                         [](const auto& info) { return std::string(info.param.what); });

// The other side of the range cases above: each value lies exactly on a limit and must load. The
// scale limit is on the size of the number, not its sign, so -0.001 passes where 0 does not.
// "Holder" has a child, which is what the rule of that field asks for.
TEST_F(SceneFileTest, ValuesAtTheEdgesOfTheirRangesLoad) {
    load(R"({"objects": [
      {"name": "Holder"}, {"name": "Piece", "parent": "Holder"},
      {"name": "A", "position": [100000, -100000], "scale": [-0.001, 1000],
       "components": [{"type": "LoadProbe", "weight": 10, "spots": [[-5, 5]], "items": [1, 2, 3], "holder": "Holder",
                       "count": -1000000}]}
    ]})");
    auto* probe = scene.findAny("A")->getComponent<LoadProbe>();
    EXPECT_FLOAT_EQ(probe->weight, 10);
    EXPECT_EQ(probe->holder, scene.findAny("Holder"));
    EXPECT_FLOAT_EQ(scene.findAny("A")->localScale().x, -0.001f);
}

// Long lists load in time that grows with their length: every object found by name, parented by
// name and pointing at its neighbour, and one object with as many components. A loader that
// searched the list for each name, parent or component would take minutes here; the timing itself
// is bench/engine's.
TEST_F(SceneFileTest, LongListsLoadWhole) {
    // Large enough that work growing with the square of the length shows: 200000 objects each
    // searching 200000 names would be 40 billion steps.
    constexpr int n = 200000;
    // "Crowd" tests many components on one object; the objects added further down test many names,
    // parents and references.
    std::string text = R"({"objects": [{"name": "Root"}, {"name": "Crowd", "components": [)";
    for (int i = 0; i < n; ++i)
        text += std::string(i ? "," : "") + R"({"type": "PlainPart", "n": )" + std::to_string(i % 1000) + "}";
    // Closes the component list and "Crowd", but leaves the object list open for the loop below.
    text += "]}";
    // Each object points at the one before it, and O0 at the last, O199999. That makes a ring with
    // one reference that reaches forward over the whole file.
    for (int i = 0; i < n; ++i)
        text += R"(, {"name": "O)" + std::to_string(i) +
                R"(", "parent": "Root", "components": [{"type": "LoadProbe", "other": "O)" +
                std::to_string(i == 0 ? n - 1 : i - 1) + R"("}]})";
    text += "]}";
    load(text);

    // The two extra objects are "Root" and "Crowd".
    ASSERT_EQ(scene.objects().size(), static_cast<std::size_t>(n + 2));
    EXPECT_EQ(scene.findAny("Crowd")->components().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(scene.findAny("Root")->childCount(), n);
    // Relies on the scene keeping file order, so the last object made is O199999.
    GameObject& last = *scene.objects().back();
    EXPECT_EQ(last.name(), "O" + std::to_string(n - 1));
    EXPECT_EQ(last.getComponent<LoadProbe>()->other->name(), "O" + std::to_string(n - 2));
    // The forward reference, from the first object of the ring to the last.
    EXPECT_EQ(scene.findAny("O0")->getComponent<LoadProbe>()->other, &last);
    // One wake for each object of the ring; the parts on "Crowd" are not behaviours and record
    // nothing.
    EXPECT_EQ(LoadProbe::wakes().size(), static_cast<std::size_t>(n));
}

TEST_F(SceneFileTest, ReadsFilesAndNamesAMissingOne) {
    apptest::TempFolder dir;
    // write() gives back the path of the new file, which is passed straight to the loader.
    std::string path = dir.write("one.json", R"({"objects": [{"name": "Only"}]})");
    engine::loadSceneFile(scene, path);
    EXPECT_NE(scene.find("Only"), nullptr);

    // A fresh scene, so the failed load does not touch the one loaded above.
    Scene other;
    std::string missing = dir / "none.json";
    try {
        engine::loadSceneFile(other, missing);
        FAIL();
    } catch (const engine::SceneFileError& e) {
        // The whole message is the path as it was passed in and the reason; there is no object to
        // name yet.
        EXPECT_EQ(std::string(e.what()), missing + ": cannot be read");
    }
}

}  // namespace
