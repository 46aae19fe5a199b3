// Objects made from prefab files: the copy's keys and fields overridden in place, references
// inside a copy kept inside it, and mistakes named in the scene file, the prefab file, or both.
#include <gtest/gtest.h>

#include <filesystem>

#include "app_test_files.h"
#include "engine/app/scene_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/paths.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace {

using engine::GameObject;
using engine::Scene;

// Loads scenes whose objects are copies of prefab files and checks where each value and reference
// came from. The probe has one reference and one ranged number, enough to tell the prefab's value
// from an override and one copy's target from another's. The fixture writes a star prefab into a
// temporary folder placed in front of the asset roots; single tests add further prefabs before
// they load. Good scenes are read back by position or name, while mistakes go through a helper
// that returns the error text.
struct PrefabProbe : engine::Behaviour {
    engine::ObjectRef target;
    int points = 0;
};
// Registered before main, so scenes and prefabs can name the type. The range includes both ends;
// the mistakes below use 500 and -1 to fall outside it.
const bool registered = engine::registerComponent<PrefabProbe>("PrefabProbe", [](auto& t) {
    t.field("target", &PrefabProbe::target);
    t.field("points", &PrefabProbe::points, engine::Range::between(0, 100));
});

class PrefabTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the process-wide roots for TearDown, which puts them back so that later tests do
        // not search this test's folder.
        saved = engine::assetRoots();
        engine::assetRoots().insert(engine::assetRoots().begin(), dir.path());
        std::filesystem::create_directories(dir / "prefabs");
        // A star: the collectable root, and a sparkle under it that points back at its own star.
        dir.write("prefabs/star.json", R"({"objects": [
          {"name": "Star", "id": "self", "tag": "star", "position": [0, 1],
           "components": [{"type": "PrefabProbe", "points": 5}, {"type": "PrefabProbe", "points": 1}]},
          {"name": "Sparkle", "parent": "self", "position": [0, 0.5], "components": [{"type": "PrefabProbe", "target": "Star"}]}
        ]})");
    }
    void TearDown() override { engine::assetRoots() = saved; }

    void load(const std::string& text) { engine::loadSceneText(scene, text, "scenes/test.json"); }
    // Returns the message of a load that must fail, and checks on the way that no object stayed.
    // If the scene loads, the test is marked as failed and the result is an empty text.
    std::string loadError(const std::string& text) {
        try {
            load(text);
        } catch (const engine::SceneFileError& e) {
            EXPECT_TRUE(scene.objects().empty());
            return e.what();
        }
        // FAIL() would return without a value, which a function returning a string does not allow;
        // this records the failure and carries on.
        ADD_FAILURE() << "loaded";
        return "";
    }

    apptest::TempFolder dir;
    std::vector<std::string> saved;
    Scene scene;
};

// "Star 1" changes only its name and position, and "Star 2" also its tag, active flag and fields,
// so each value below shows whether it came from the scene or the prefab.
TEST_F(PrefabTest, CopiesAreMadeInPlaceWithTheirOverrides) {
    load(R"({"objects": [
      {"name": "Player"},
      {"name": "Star 1", "prefab": "prefabs/star.json", "position": [12, 3]},
      {"name": "Star 2", "id": "second", "prefab": "prefabs/star.json", "tag": "bonus", "active": false,
       "override": {"PrefabProbe": {"points": 10, "target": "Player"}, "PrefabProbe#1": {"points": 2}}},
      {"name": "Pointer", "components": [{"type": "PrefabProbe", "target": "second"}]}
    ]})");

    // File order, each copy where its prefab object stood.
    std::vector<std::string> names;
    for (auto& o : scene.objects()) names.push_back(o->name());
    // A copy's root takes the name given in the scene, while its children keep theirs, so
    // "Sparkle" appears twice.
    EXPECT_EQ(names, (std::vector<std::string>{"Player", "Star 1", "Sparkle", "Star 2", "Sparkle", "Pointer"}));

    // Taken by position, as the order was checked just above; the two sparkles could not be told
    // apart by name.
    GameObject& first = *scene.objects()[1];
    GameObject& second = *scene.objects()[3];
    // The position in the scene replaces the prefab's (0, 1) and is not added to it: y is 3, not
    // 4.
    EXPECT_FLOAT_EQ(first.localPosition().x, 12);
    EXPECT_FLOAT_EQ(first.localPosition().y, 3);
    EXPECT_FLOAT_EQ(second.localPosition().y, 1);  // the prefab's own
    EXPECT_EQ(first.tag(), "star");
    EXPECT_EQ(second.tag(), "bonus");
    EXPECT_FALSE(second.activeSelf());

    auto firstProbes = first.getComponents<PrefabProbe>();
    auto secondProbes = second.getComponents<PrefabProbe>();
    EXPECT_EQ(firstProbes[0]->points, 5);
    EXPECT_EQ(firstProbes[1]->points, 1);
    // A type name alone means the first component of that type, and "#1" the second, counting from
    // 0.
    EXPECT_EQ(secondProbes[0]->points, 10);
    EXPECT_EQ(secondProbes[1]->points, 2);
    // An override's reference is the scene's; the prefab's own stay inside each copy.
    EXPECT_EQ(secondProbes[0]->target, scene.findAny("Player"));
    GameObject& firstSparkle = *scene.objects()[2];
    GameObject& secondSparkle = *scene.objects()[4];
    EXPECT_EQ(firstSparkle.parent(), &first);
    EXPECT_EQ(secondSparkle.parent(), &second);
    // The prefab says "Star", but this root is now "Star 1". The name is looked up as the prefab
    // wrote it, within the same copy.
    EXPECT_EQ(firstSparkle.getComponent<PrefabProbe>()->target, &first);
    EXPECT_EQ(secondSparkle.getComponent<PrefabProbe>()->target, &second);
    // The id written on the copy stands for its root, so other objects of the scene can point at
    // it.
    EXPECT_EQ(scene.findAny("Pointer")->getComponent<PrefabProbe>()->target, &second);
}

// References look outwards: a name not found in the prefab is looked for in the scene that uses
// it. The opposite way is closed, as the reference_left_the_copy case shows.
TEST_F(PrefabTest, PrefabsHoldPrefabsAndReachTheSceneFromInside) {
    dir.write("prefabs/pair.json", R"({"objects": [
      {"name": "Pair"},
      {"name": "Left", "parent": "Pair", "prefab": "prefabs/star.json", "position": [-1, 0]},
      {"name": "Right", "parent": "Pair", "prefab": "prefabs/star.json", "position": [1, 0],
       "override": {"PrefabProbe": {"target": "Left"}}},
      {"name": "Watcher", "parent": "Pair", "components": [{"type": "PrefabProbe", "target": "Goal"}]}
    ]})");
    load(R"({"objects": [
      {"name": "Goal"},
      {"name": "Pairs", "prefab": "prefabs/pair.json", "position": [4, 0]}
    ]})");
    ASSERT_EQ(scene.objects().size(), 7u);  // Goal, Pairs, Left + Sparkle, Right + Sparkle, Watcher
    GameObject& pairs = *scene.findAny("Pairs");
    GameObject& left = *scene.findAny("Left");
    GameObject& right = *scene.findAny("Right");
    EXPECT_EQ(left.parent(), &pairs);
    // The parent stands at x = 4 and the copy at 1 within it, which gives 5.
    EXPECT_NEAR(right.position().x, 5, 1e-5);
    // This override is written inside pair.json, so "Left" is looked up among that file's objects.
    EXPECT_EQ(right.getComponent<PrefabProbe>()->target, &left);
    // pair.json has no "Goal", so the name is found in the scene.
    EXPECT_EQ(scene.findAny("Watcher")->getComponent<PrefabProbe>()->target, scene.findAny("Goal"));
}

// One mistake, in the scene or in a prefab, and the words that must place it. The first member
// becomes the test's name and must be unique.
struct PrefabMistake {
    const char* what;
    const char* prefab;  // written as prefabs/bad.json; null for none
    const char* scene;   // the "objects" list
    const char* message;
    // Set where the mistake is in the scene file, so that the error does not send the reader to a
    // sound prefab.
    const char* notInMessage;  // null for no such check
    friend void PrintTo(const PrefabMistake& c, std::ostream* os) { *os << c.what; }
};

// Each row gets a fixture of its own, so the bad.json of one case is never seen by another.
class PrefabMistakes : public PrefabTest, public ::testing::WithParamInterface<PrefabMistake> {};

TEST_P(PrefabMistakes, AreNamedWhereTheyAre) {
    const PrefabMistake& c = GetParam();
    // Rows without a prefab of their own use the star that SetUp wrote.
    if (c.prefab) dir.write("prefabs/bad.json", c.prefab);
    // "Player" always comes first, so the object under test is #1 in the messages, and there is a
    // scene object for a prefab to name.
    std::string m = loadError(std::string(R"({"objects": [{"name": "Player"}, )") + c.scene + "]}");
    EXPECT_EQ(m.rfind("scenes/test.json: ", 0), 0u) << m;
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
    // The pointer must be tested first, because searching a string for a null pointer is
    // undefined.
    if (c.notInMessage) {
        EXPECT_EQ(m.find(c.notInMessage), std::string::npos) << m;
    }
}

// Indexes start again inside a prefab: in child_in_the_prefab, "Copy" is #1 of the scene and "Kid"
// is #1 of bad.json. The star has two probes, #0 and #1, so "PrefabProbe#2" is the first that does
// not exist. In the bad JSON the stray brace is the 29th character, and the column counts within
// the prefab's text, not the scene's.
const PrefabMistake prefabMistakes[] = {
    {"field_in_the_prefab", R"({"objects": [{"name": "Bad", "components": [{"type": "PrefabProbe", "points": 500}]}]})",
     R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "object \"Copy\" (#1), prefab \"prefabs/bad.json\", object \"Bad\" (#0), component \"PrefabProbe\", field "
     "\"points\": "
     "expected a whole number from 0 to 100, found 500",
     nullptr},
    {"child_in_the_prefab", R"({"objects": [{"name": "Bad"}, {"name": "Kid", "parent": "Bad", "position": "here"}]})",
     R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "object \"Copy\" (#1), prefab \"prefabs/bad.json\", object \"Kid\" (#1), field \"position\": expected [x, y, z]",
     nullptr},
    {"override_in_the_scene", nullptr,
     R"({"name": "Star 9", "prefab": "prefabs/star.json", "override": {"PrefabProbe": {"points": -1}}})",
     "scenes/test.json: object \"Star 9\" (#1), component \"PrefabProbe\", field \"points\": expected a whole number "
     "from 0 to 100",
     "prefabs/star.json"},
    {"object_key_in_the_scene", nullptr, R"({"name": "Star 9", "prefab": "prefabs/star.json", "scale": [0, 1]})",
     "scenes/test.json: object \"Star 9\" (#1), field \"scale\"", "prefabs/star.json"},
    {"reference_left_the_copy", nullptr,
     R"({"name": "Star 9", "prefab": "prefabs/star.json"}, {"name": "Peek", "components": [{"type": "PrefabProbe", "target": "self"}]})",
     "object \"Peek\" (#2), component \"PrefabProbe\", field \"target\": no object has the id or name \"self\"",
     nullptr},
    {"override_of_a_missing_component", nullptr,
     R"({"name": "Star 9", "prefab": "prefabs/star.json", "override": {"PrefabProbe#2": {"points": 1}}})",
     "object \"Star 9\" (#1), component \"PrefabProbe#2\", field \"override\": the prefab's first object has no such "
     "component",
     nullptr},
    {"override_key_not_a_type", nullptr,
     R"({"name": "Star 9", "prefab": "prefabs/star.json", "override": {"PrefabProbe#x": {"points": 1}}})",
     "expected \"Type\" or \"Type#n\"", nullptr},
    {"override_of_an_unknown_field", nullptr,
     R"({"name": "Star 9", "prefab": "prefabs/star.json", "override": {"PrefabProbe": {"pionts": 1}}})",
     "object \"Star 9\" (#1), component \"PrefabProbe\": unknown field \"pionts\"", "prefabs/star.json"},
    {"components_on_a_copy", nullptr, R"({"name": "Star 9", "prefab": "prefabs/star.json", "components": []})",
     "object \"Star 9\" (#1): unknown key \"components\" (an object made from a prefab changes its components with "
     "\"override\")",
     nullptr},
    {"name_of_a_copy_not_a_text", nullptr, R"({"name": 7, "prefab": "prefabs/star.json"})",
     "object (#1), field \"name\": expected a text, found an integer", nullptr},
    {"missing_prefab", nullptr, R"({"name": "Star 9", "prefab": "prefabs/nothing.json"})",
     "object \"Star 9\" (#1), field \"prefab\": file not found: \"prefabs/nothing.json\"", nullptr},
    {"bad_json_in_the_prefab", R"({"objects": [{"name": "Bad",}]})",
     R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "object \"Copy\" (#1), field \"prefab\": prefabs/bad.json: bad JSON at line 1, column 29", nullptr},
    {"empty_prefab", R"({"objects": []})", R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "object \"Copy\" (#1), prefab \"prefabs/bad.json\": a prefab holds at least one object", nullptr},
    {"second_object_without_a_parent", R"({"objects": [{"name": "Bad"}, {"name": "Loose"}]})",
     R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "prefab \"prefabs/bad.json\", object \"Loose\" (#1): every object of a prefab but the first needs a \"parent\"",
     nullptr},
    {"root_with_a_parent", R"({"objects": [{"name": "Bad", "parent": "Player"}]})",
     R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "object \"Bad\" (#0), field \"parent\": a prefab's first object takes its parent from the object made from it",
     nullptr},
    {"root_made_from_a_prefab", R"({"objects": [{"name": "Bad", "prefab": "prefabs/star.json"}]})",
     R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "prefab \"prefabs/bad.json\", object \"Bad\" (#0), field \"prefab\": a prefab's first object cannot itself be "
     "made from a prefab",
     nullptr},
    {"includes_itself",
     R"({"objects": [{"name": "Bad"}, {"name": "Again", "parent": "Bad", "prefab": "prefabs/bad.json"}]})",
     R"({"name": "Copy", "prefab": "prefabs/bad.json"})",
     "field \"prefab\": the prefab \"prefabs/bad.json\" includes itself: \"prefabs/bad.json\" -> \"prefabs/bad.json\"",
     nullptr},
};

// Turns each row into a test of its own, named by its first member.
INSTANTIATE_TEST_SUITE_P(Cases, PrefabMistakes, ::testing::ValuesIn(prefabMistakes),
                         [](const auto& info) { return std::string(info.param.what); });

// Neither file names itself, so comparing a prefab only with the one that holds it would miss
// this; the whole chain of open prefabs has to be looked at.
TEST_F(PrefabTest, ACycleThroughTwoFilesIsAnErrorNotAHang) {
    dir.write("prefabs/a.json",
              R"({"objects": [{"name": "A"}, {"name": "B in A", "parent": "A", "prefab": "prefabs/b.json"}]})");
    dir.write("prefabs/b.json",
              R"({"objects": [{"name": "B"}, {"name": "A in B", "parent": "B", "prefab": "prefabs/a.json"}]})");
    std::string m = loadError(R"({"objects": [{"name": "Start", "prefab": "prefabs/a.json"}]})");
    // The chain is a.json, then b.json, then a.json again. The error comes at that second mention,
    // and the message gives both the path of objects down to it and the ring of files.
    EXPECT_NE(m.find("scenes/test.json: object \"Start\" (#0), prefab \"prefabs/a.json\", object \"B in A\" (#1), "
                     "prefab \"prefabs/b.json\", object \"A in B\" (#1), field \"prefab\": the prefab "
                     "\"prefabs/a.json\" includes "
                     "itself: \"prefabs/a.json\" -> \"prefabs/b.json\" -> \"prefabs/a.json\""),
              std::string::npos)
        << m;
}

}  // namespace
