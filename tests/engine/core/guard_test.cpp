// A throw in one behaviour's callback or routine step is one log line naming it; that call is
// skipped and the rest of the game goes on.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/instance.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

using namespace engine;

namespace {

// Behaviours that throw run beside ones that do not, while LogCapture collects the lines the
// engine writes. The tests step a Scene by hand in frames of this length, then compare the exact
// log text with update counters and step lists that show what kept running. Callbacks come first,
// then routine steps and wait conditions, then tween completions. Registration happens before any
// test runs, and the registered names are the ones expected in the log lines.
constexpr float dt = 1.0f / 60.0f;

// Throws in the callback named by `failIn`, and counts its updates.
struct Faulty : Behaviour {
    std::string failIn;
    int updates = 0;
    // An empty failIn matches no callback, so a Faulty throws nothing until a test names one.
    void fail(const char* callback) {
        if (failIn == callback) throw std::runtime_error(std::string("broke in ") + callback);
    }
    void awake() override { fail("awake"); }
    void start() override { fail("start"); }
    void update() override {
        // Counted before the throw, so an update that fails still shows in the total.
        ++updates;
        fail("update");
    }
    void onDestroy() override { fail("onDestroy"); }
    void onApplicationQuit() override { fail("onApplicationQuit"); }
};

struct Bystander : Behaviour {
    int updates = 0;
    void update() override { ++updates; }
};

// Never registered: its log lines fall back to the C++ name.
struct Unlisted : Behaviour {
    // An int has no what(), so this reaches the guard's handling of throws that are not a
    // std::exception.
    void start() override { throw 42; }
};

struct Speaker : Instance<Speaker> {
    void say() {}
};

struct Caller : Behaviour {
    int updates = 0;
    void update() override {
        ++updates;
        // With no Speaker in the scene the arrow itself throws, so say() is not entered; the
        // update was already counted above.
        Speaker::instance->say();
    }
};

// The && chain stops at the first registration that returns false, leaving the types after it
// unregistered.
const bool registered =
    registerComponent<Faulty>("Faulty", [](auto&) {}) && registerComponent<Bystander>("Bystander", [](auto&) {}) &&
    registerComponent<Speaker>("Speaker", [](auto&) {}) && registerComponent<Caller>("Caller", [](auto&) {});

struct GuardTest : testing::Test {
    // Declared before the scene so that it is destroyed after it and still captures lines logged
    // while the scene is torn down.
    LogCapture logs;
    Scene scene;
    void SetUp() override {
        (void)registered;
        resetTime();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }
    Faulty& faulty(const std::string& failIn, const std::string& name = "Player") {
        auto& o = scene.createObject(name);
        auto& f = o.addComponent<Faulty>();
        // Set only after addComponent, which is too late for a throw in awake on an active object;
        // the test of the other callbacks starts with an inactive one.
        f.failIn = failIn;
        return f;
    }
};

TEST_F(GuardTest, AThrowingStartIsOneLineAndEveryoneKeepsUpdating) {
    auto& before = scene.createObject("before").addComponent<Bystander>();
    auto& bad = faulty("start");
    auto& after = scene.createObject("after").addComponent<Bystander>();
    // start throws in the first frame, yet update runs in that same frame, which is why bad also
    // reaches 120.
    frames(120);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"Faulty.start on \"Player\": broke in start"});
    EXPECT_EQ(before.updates, 120);
    EXPECT_EQ(after.updates, 120);
    EXPECT_EQ(bad.updates, 120);  // only the failed call is skipped
}

TEST_F(GuardTest, EachCallbackIsGuardedAndNamed) {
    struct Case {
        const char* callback;
        int lines;  // over three frames, a quit and a destroy
    } cases[] = {{"awake", 1}, {"update", 3}, {"onDestroy", 1}, {"onApplicationQuit", 1}};
    for (auto c : cases) {
        // A capture and a scene of its own for each case keep one callback's lines and counts out
        // of the next.
        LogCapture lines;
        Scene s;
        auto& player = s.createObject("Player");
        player.setActive(false);  // wakes when switched on, with failIn set
        player.addComponent<Faulty>().failIn = c.callback;
        auto& other = s.createObject("other").addComponent<Bystander>();
        player.setActive(true);
        for (int i = 0; i < 3; ++i) s.frame(dt);
        s.notifyQuit();
        player.destroy();
        // The destroyed player no longer updates here, so a failing update gives 3 lines while the
        // bystander counts 4 updates.
        s.frame(dt);
        std::string expected = std::string("Faulty.") + c.callback + " on \"Player\": broke in " + c.callback;
        EXPECT_EQ(lines.count(expected), c.lines) << c.callback;
        EXPECT_EQ(static_cast<int>(lines.lines().size()), c.lines) << c.callback;
        EXPECT_EQ(other.updates, 4) << c.callback;
    }
}

TEST_F(GuardTest, AnUnregisteredTypeIsNamedByItsCxxNameAndAnyThrowIsCaught) {
    scene.createObject("odd").addComponent<Unlisted>();
    // Three frames but one line: a start that threw is not tried again.
    frames(3);
    ASSERT_EQ(logs.lines().size(), 1u);
    // The namespace is part of the expected text, so moving Unlisted elsewhere changes this line.
    EXPECT_EQ(logs.lines()[0],
              "(anonymous namespace)::Unlisted.start on \"odd\": an exception that is not a std::exception");
}

TEST_F(GuardTest, ANullInstanceReachedFromAnotherBehaviourIsOneLineNamingTheClass) {
    auto& caller = scene.createObject("Player").addComponent<Caller>();
    frames(1);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0],
              "Caller.update on \"Player\": Speaker::instance is not set (there is no Speaker in the scene)");
    scene.createObject("speaker").addComponent<Speaker>();  // once there, the same line works
    frames(5);
    EXPECT_EQ(logs.lines().size(), 1u);
    // The failed first frame plus the five after it.
    EXPECT_EQ(caller.updates, 6);
}

struct Stepper : Behaviour {
    std::vector<std::string> steps;
    Routine failsAtSecondStep() {
        steps.push_back("a1");
        co_await wait(0.01f);
        steps.push_back("a2");
        throw std::runtime_error("bad step");
        // Never reached; an "a3" in steps would mean the routine went on after its throw.
        co_await wait(0.01f);
        steps.push_back("a3");
    }
    Routine ticks() {
        for (int i = 1; i <= 4; ++i) {
            steps.push_back("b" + std::to_string(i));
            co_await wait(0.01f);
        }
    }
    Routine failsAtOnce() {
        throw std::runtime_error("first step");
        // This keyword makes the function a coroutine. Without it the throw would leave the plain
        // call, before startRoutine had a routine to guard.
        co_return;
    }
    Routine waitsOnABrokenCondition() {
        // The throw comes from the condition when it is tested, not from the routine's own body,
        // and must still end the routine.
        co_await waitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
        steps.push_back("never");
    }
};

const bool stepperRegistered = registerComponent<Stepper>("Stepper", [](auto&) {});

TEST_F(GuardTest, AThrowingRoutineStepEndsThatRoutineOnly) {
    (void)stepperRegistered;
    auto& s = scene.createObject("Stepper").addComponent<Stepper>();
    auto failing = s.startRoutine(s.failsAtSecondStep());
    s.startRoutine(s.ticks());
    // Each 0.01 s wait is shorter than a frame of about 0.017 s, so ten frames are ample for all
    // four ticks.
    frames(10);
    EXPECT_EQ(s.steps, (std::vector<std::string>{"a1", "b1", "a2", "b2", "b3", "b4"}));
    EXPECT_FALSE(failing.running());
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"Stepper.routine on \"Stepper\": bad step"});
}

TEST_F(GuardTest, AFirstStepThatThrowsReturnsToTheCallerAndAConditionThatThrowsEndsItsRoutine) {
    auto& s = scene.createObject("Stepper").addComponent<Stepper>();
    // No frame has run yet, so the first step ran inside startRoutine, which returned normally
    // with a finished routine.
    EXPECT_FALSE(s.startRoutine(s.failsAtOnce()).running());
    auto waiting = s.startRoutine(s.waitsOnABrokenCondition());
    frames(5);
    EXPECT_FALSE(waiting.running());
    EXPECT_TRUE(s.steps.empty());
    EXPECT_EQ(logs.lines(), (std::vector<std::string>{"Stepper.routine on \"Stepper\": first step",
                                                      "Stepper.routine on \"Stepper\": bad condition"}));
    EXPECT_EQ(scene.runningRoutines(), 0);
}

TEST_F(GuardTest, AThrowingTweenCompletionIsLoggedAndOtherTweensFinish) {
    auto& a = scene.createObject("Label");
    auto& b = scene.createObject("other");
    // 0.05 s is about three frames, so both tweens end well within ten. The label still reaches x
    // = 1, so the throw does not undo the move.
    tweenMove(a, {1, 0, 0}, 0.05f).onComplete([] { throw std::runtime_error("done badly"); });
    bool otherDone = false;
    tweenMove(b, {2, 0, 0}, 0.05f).onComplete([&] { otherDone = true; });
    frames(10);
    EXPECT_TRUE(otherDone);
    EXPECT_FLOAT_EQ(a.position().x, 1);
    EXPECT_EQ(logs.lines(), std::vector<std::string>{"tween.onComplete on \"Label\": done badly"});
}

}  // namespace
