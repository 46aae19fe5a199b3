// What one scene or prefab file may make: a list or a text past its bound is an error naming the
// file and the object before anything is copied, and a label the font cannot draw is a warning
// naming them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_test_files.h"
#include "engine/app/scene_file.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/scene.h"
#include "engine/render/render_fixture.h"
#include "engine/ui/ui_text.h"

namespace {

// Drives the scene loader with generated JSON and compares its exact error text or log lines. The
// fixture puts a temporary folder in front of the asset roots, so a case can write a prefab there
// and name it by its relative path, and puts the old roots back afterwards. The helpers build the
// smallest scene or prefab that carries a list or label of a given size. The table tests reuse one
// scene, so each case unloads it first. The last test skips the loader and sets the text on the
// component itself.
class SceneBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The roots are shared by the whole process, so the list is copied before it is changed;
        // TearDown assigns the copy back.
        saved = engine::assetRoots();
        engine::assetRoots().insert(engine::assetRoots().begin(), dir.path());
        std::filesystem::create_directories(dir / "prefabs");
    }
    void TearDown() override { engine::assetRoots() = saved; }

    // The path is only the name used in messages: the text comes from memory, and no such file is
    // written.
    void load(const std::string& text) { engine::loadSceneText(scene, text, "scenes/test.json"); }

    apptest::TempFolder dir;
    std::vector<std::string> saved;
    engine::Scene scene;
};

// The animation sits on the child, not the root, so the error path must show an index inside the
// prefab: "Spin" is #1 there. The separator is left out before item 0, so 3 frames give 2 commas.
std::string spinPrefab(int frames) {
    std::string list;
    for (int i = 0; i < frames; ++i) list += std::string(i ? ", " : "") + R"({"source": "tiles/particle.png"})";
    return R"({"objects": [{"name": "Star"}, {"name": "Spin", "parent": "Star", "components": [
        {"type": "SpriteRenderer"}, {"type": "SpriteAnimation", "frames": [)" +
           list + "]}]}]}";
}

// The text is pasted into the JSON unescaped, so a quote or backslash in it must already be
// escaped by the caller.
std::string label(const std::string& text) {
    return R"({"objects": [{"name": "Title", "layer": "ui", "components": [{"type": "UiText", "text": ")" + text +
           R"("}]}]})";
}

TEST_F(SceneBoundsTest, AListOrATextPastItsBoundIsNamedWhereItIs) {
    struct Case {
        const char* what;
        std::string prefab;  // written as prefabs/spin.json
        std::string scene;
        std::string message;  // empty: it loads
    };
    // The copy carries the name "Star 1" in place of the root's "Star", and the message starts
    // from that name before it goes into the prefab.
    const std::string star = R"({"objects": [{"name": "Star 1", "prefab": "prefabs/spin.json"}]})";
    // Each bound is tried from both sides: 1000 frames and 16384 bytes load, one more of either is
    // refused.
    const std::vector<Case> cases = {
        {"frames_at_the_bound", spinPrefab(1000), star, ""},
        {"frames_past_the_bound", spinPrefab(1001), star,
         "scenes/test.json: object \"Star 1\" (#0), prefab \"prefabs/spin.json\", object \"Spin\" (#1), component "
         "\"SpriteAnimation\", field \"frames\": a list of 1001 items; a field holds at most 1000"},
        {"text_at_the_bound", "", label(std::string(16384, 'a')), ""},
        {"text_past_the_bound", "", label(std::string(16385, 'a')),
         "scenes/test.json: object \"Title\" (#0), component \"UiText\", field \"text\": a text of 16385 bytes; a "
         "field holds at most 16384"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Objects of a case that loaded would otherwise still be there when the next case checks
        // that a failed load left the scene empty.
        scene.unload();
        if (!c.prefab.empty()) dir.write("prefabs/spin.json", c.prefab);
        try {
            load(c.scene);
            // Reached only when nothing was thrown, so a case that expects a message fails here.
            EXPECT_EQ(c.message, "") << "loaded";
        } catch (const engine::SceneFileError& e) {
            // The whole message is compared, not a part of it, so the full path to the field is
            // pinned down.
            EXPECT_EQ(e.what(), c.message);
            EXPECT_TRUE(scene.objects().empty());
        }
    }
}

TEST_F(SceneBoundsTest, ALabelWithCharactersTheFontLacksIsAWarningNamingIt) {
    render_test::HeadlessBackend sdl;
    dir.write("prefabs/sign.json",
              R"({"objects": [{"name": "Sign", "layer": "ui", "components": [{"type": "UiText", "text": "Çıkış"}]}]})");
    struct Case {
        const char* what;
        std::string scene;
        // The exact warnings in order; an empty list means the load must log nothing.
        std::vector<std::string> lines;
    };
    // The repeated 漢 is listed once. In the last case the prefab's own text is replaced, so the
    // warning names "Door" in the scene and does not mention the prefab.
    const std::vector<Case> cases = {
        {"turkish_reads", label("Işık, ağaç, üzüm, şeker, İstanbul, öğretmen: 7 + 3 = 10!"), {}},
        {"missing_ones_each_once",
         label("Soru 漢 🦊 漢"),
         {"scenes/test.json: object \"Title\" (#0), component \"UiText\", field \"text\": the font has no U+6F22 漢, "
          "U+1F98A 🦊; it is drawn as an empty box"}},
        {"overridden_in_the_scene",
         R"({"objects": [{"name": "Door", "prefab": "prefabs/sign.json", "override": {"UiText": {"text": "出口"}}}]})",
         {"scenes/test.json: object \"Door\" (#0), component \"UiText\", field \"text\": the font has no U+51FA 出, "
          "U+53E3 口; it is drawn as an empty box"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.unload();
        // A new capture for each case keeps the warnings of one load out of the next comparison.
        engine::LogCapture log;
        load(c.scene);
        EXPECT_EQ(log.lines(), c.lines);
    }
}

// Game code can set a text no file bounded (a typed name, a reply from the web service): past the
// bound it is not rasterised into hundreds of megabytes, and that is said once, not each frame.
TEST_F(SceneBoundsTest, AnOverlongTextSetAtRunTimeIsNotDrawnAndSaidOnce) {
    render_test::HeadlessBackend sdl;
    // This local name hides the label() helper for the rest of the test.
    auto& label = scene.createObject("Answer", engine::Layer::ui).addComponent<engine::UiText>();
    label.text = std::string(engine::UiText::maxTextBytes + 1, 'a');
    engine::LogCapture log;
    EXPECT_EQ(label.textSize(), (engine::Vec2{0, 0}));
    // The second call gives the same zero size but must add no second line to the log.
    EXPECT_EQ(label.textSize(), (engine::Vec2{0, 0}));
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"the text of \"Answer\" is 16385 bytes long, more than 16384; it is not drawn"});
    // The refusal belongs to the text, not the component: a short text set later is measured
    // again.
    label.text = "Aferin!";
    EXPECT_GT(label.textSize().x, 0);
}

}  // namespace
