// The Engine as tests and the program drive it: scene replacement at the end of the frame,
// the trace, scripted input reaching the right frames, and a fresh start for every Engine.
#include "engine/app/engine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app_test_files.h"
#include "engine/app/scene_file.h"
#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"

namespace {

using engine::Engine;
using engine::GameObject;

std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}

struct FrameProbe : engine::Behaviour {
    std::string next;          // asked for in the second update
    engine::ObjectRef toggle;  // switched off on waking, on again in the third update
    int updates = 0;

    std::string name() const { return gameObject().name(); }
    void awake() override {
        events().push_back("awake " + name());
        if (toggle) toggle->setActive(false);
        startRoutine(tick());
    }
    void start() override { engine::log("start " + name()); }
    void update() override {
        ++updates;
        events().push_back("update " + name() + " " + std::to_string(updates));
        if (updates == 2 && !next.empty()) engine::loadScenePath(next);
        if (updates == 3 && toggle) toggle->setActive(true);
        if (engine::input().getKey(engine::Key::right))
            events().push_back("right " + std::to_string(engine::frameCount()));
    }
    void onDestroy() override { events().push_back("destroy " + name()); }
    engine::Routine tick() {
        for (;;) {
            events().push_back("tick " + name());
            co_await wait(0);
        }
    }
};

// What a behaviour sees in its first frame: the scene's clock and where the falling "Box" is.
struct StartProbe : engine::Behaviour {
    void start() override {
        events().push_back("start frame " + std::to_string(engine::frameIndex()) + " t " +
                           std::to_string(engine::gameTime()) + " y " +
                           std::to_string(scene().find("Box")->position().y));
    }
};

const bool probeRegistered = engine::registerComponent<StartProbe>("StartProbe", [](auto&) {});

const bool registered = engine::registerComponent<FrameProbe>("FrameProbe", [](auto& t) {
    t.field("next", &FrameProbe::next);
    t.field("toggle", &FrameProbe::toggle);
});

bool staticsWereReset = false;
const engine::StaticReset markReset{[] { staticsWereReset = true; }};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { events().clear(); }
    engine::EngineOptions options() const {
        engine::EngineOptions o;
        o.headless = true;
        o.draw = false;
        o.dataDir = dir / "data";
        return o;
    }
    apptest::TempFolder dir;
};

TEST_F(EngineTest, RequestedSceneReplacesTheOldOneAtTheEndOfTheFrame) {
    std::string b = dir.write("b.json", R"({"objects": [{"name": "InB", "components": [{"type": "FrameProbe"}]}]})");
    std::string a = dir.write("a.json", R"({"objects": [
      {"name": "Hopper", "components": [{"type": "FrameProbe", "next": ")" +
                                            b + R"("}]},
      {"name": "Second", "components": [{"type": "FrameProbe"}]}]})");
    Engine eng(options());
    eng.loadScenePath(a);
    eng.step(3);

    // The frame that asked runs to its end in the old scene; the old scene's routines end with
    // it; the new scene's objects wake before the next frame.
    const std::vector<std::string> expected{
        "awake Hopper",   "tick Hopper",    "awake Second",    "tick Second",     "update Hopper 1", "update Second 1",
        "tick Hopper",    "tick Second",    "update Hopper 2", "update Second 2", "tick Hopper",     "tick Second",
        "destroy Hopper", "destroy Second", "awake InB",       "tick InB",        "update InB 1",    "tick InB"};
    EXPECT_EQ(events(), expected);
    EXPECT_EQ(eng.scene().findAny("Hopper"), nullptr);
    EXPECT_NE(eng.scene().find("InB"), nullptr);
    EXPECT_EQ(engine::currentScene(), &eng.scene());
    EXPECT_FALSE(engine::pendingSceneRequest());
}

TEST_F(EngineTest, ASceneLoadedLaterStartsOnItsOwnClockBeforeAnyPhysicsStep) {
    std::string b = dir.write("b.json", R"({"objects": [
      {"name": "Box", "position": [0, 5], "components": [{"type": "Rigidbody2D"}, {"type": "BoxCollider2D"}]},
      {"name": "Probe", "components": [{"type": "StartProbe"}]}]})");
    std::string a =
        dir.write("a.json", R"({"objects": [{"name": "Hopper", "components": [{"type": "FrameProbe", "next": ")" + b +
                                R"("}]}]})");
    auto o = options();
    o.frameTime = 0.05f;  // two and a half physics steps a frame
    Engine eng(o);
    eng.loadScenePath(a);
    eng.step(2);
    events().clear();
    eng.step(1);
    // The first frame of the new scene is its frame 0, one frame time in, and the box has not
    // fallen yet: neither the old scene's time nor this frame's steps come before its start.
    EXPECT_EQ(events(), (std::vector<std::string>{"start frame 0 t 0.050000 y 5.000000"}));
    EXPECT_EQ(eng.scene().clock().frameIndex(), 0);
    EXPECT_EQ(eng.runClock().frameIndex(), 2);
}

TEST_F(EngineTest, BadSceneRequestsAreErrorsAndLeaveAnEmptyScene) {
    Engine eng(options());
    EXPECT_THROW(eng.loadScene(5), engine::SceneFileError);
    try {
        eng.loadScenePath(dir / "missing.json");
        FAIL();
    } catch (const engine::SceneFileError& e) {
        EXPECT_EQ(std::string(e.what()), dir / "missing.json" + ": no such scene file");
    }
    std::string bad = dir.write("bad.json", R"({"objects": [{"name": "A"}, {"name": "B", "parent": "Z"}]})");
    EXPECT_THROW(eng.loadScenePath(bad), engine::SceneFileError);
    EXPECT_TRUE(eng.scene().objects().empty());

    // Game code asking for an unknown scene number fails at the end of that frame.
    std::string ok = dir.write("ok.json", R"({"objects": [{"name": "A"}]})");
    eng.loadScenePath(ok);
    eng.step(1);
    engine::loadScene(7);
    EXPECT_THROW(eng.step(1), engine::SceneFileError);
}

TEST_F(EngineTest, TraceHasTheSceneLogLinesLaterSwitchesAndWatchedPositions) {
    std::string scene = dir.write("t.json", R"({"objects": [
      {"name": "Panel"},
      {"name": "Logger", "components": [{"type": "FrameProbe", "toggle": "Panel"}]},
      {"name": "Mover", "position": [1.5, -2.25]}]})");
    auto o = options();
    o.tracePath = dir / "trace.jsonl";
    o.watch = {"Mover", "Missing"};
    {
        Engine eng(o);
        eng.loadScenePath(scene);
        eng.step(4);
        eng.quit();
        eng.quit();  // once only
    }
    std::vector<nlohmann::json> lines;
    for (auto& l : apptest::readLines(dir / "trace.jsonl")) lines.push_back(nlohmann::json::parse(l));
    // Panel going off while the scene woke up is part of its set-up, not something a player saw.
    const std::vector<nlohmann::json> expected{
        {{"frame", 0}, {"t", 0}, {"kind", "scene"}, {"scene", scene}},
        {{"frame", 0}, {"t", 0.016667}, {"kind", "log"}, {"text", "start Logger"}},
        {{"frame", 2}, {"t", 0.05}, {"kind", "active"}, {"object", "Panel"}, {"active", true}},
        {{"frame", 3}, {"t", 0.066667}, {"kind", "position"}, {"object", "Mover"}, {"x", 1.5}, {"y", -2.25}},
        {{"frame", 3}, {"t", 0.066667}, {"kind", "position"}, {"object", "Missing"}, {"x", nullptr}, {"y", nullptr}},
    };
    EXPECT_EQ(lines, expected);
    // The writer keeps the order a reader expects: frame and time first.
    EXPECT_EQ(apptest::readLines(dir / "trace.jsonl")[0].rfind("{\"frame\":0,\"t\":0", 0), 0u);
}

TEST_F(EngineTest, ScriptedInputTimesCountFromNow) {
    std::string scene =
        dir.write("w.json", R"({"objects": [{"name": "Walker", "components": [{"type": "FrameProbe"}]}]})");
    Engine eng(options());
    eng.loadScenePath(scene);
    eng.step(1);
    // From t = 1/60: down at 0.0567 reaches frame 3 (t = 0.0667), up at 0.1067 frame 6.
    eng.addInput("0.04 key right down\n0.09 key right up\n");
    EXPECT_THROW(eng.addInput("0.1 key hyper down\n"), engine::InputScriptError);
    eng.step(7);
    std::vector<std::string> held;
    for (auto& e : events())
        if (e.rfind("right", 0) == 0) held.push_back(e);
    EXPECT_EQ(held, (std::vector<std::string>{"right 3", "right 4", "right 5"}));
    EXPECT_EQ(eng.pendingInput(), 0u);
}

TEST_F(EngineTest, EveryEngineStartsLikeAFreshRun) {
    {
        Engine first(options());
        EXPECT_EQ(Engine::current(), &first);
        EXPECT_THROW(Engine second(options()), std::logic_error);
        first.step(5);
        engine::input().keyDown({engine::Key::left, 0});
        engine::loadScenePath(dir / "later.json");  // still waiting when this run ends
    }
    EXPECT_EQ(Engine::current(), nullptr);
    staticsWereReset = false;
    Engine fresh(options());
    EXPECT_TRUE(staticsWereReset);
    EXPECT_EQ(engine::gameTime(), 0);
    EXPECT_EQ(engine::frameIndex(), -1);
    EXPECT_FALSE(engine::input().getKey(engine::Key::left));
    EXPECT_FALSE(engine::pendingSceneRequest());
}

}  // namespace
