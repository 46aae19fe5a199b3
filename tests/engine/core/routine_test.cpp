// When timed routines run, pause and end: the timing rules every game routine relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Routines are coroutines that the scene resumes frame by frame, and these tests pin down the
// frame in which each step runs. Behaviours derived from Recorder write every event with its frame
// number into a shared list, which is compared after a fixed number of 1/60 s frames. A routine's
// first step runs inside startRoutine and later ones inside scene.frame. It ends early when its
// owner or its maker is switched off or destroyed, when it is stopped, or when the scene unloads;
// a lasting routine is started afresh when its object is switched on again.
constexpr float dt = 1.0f / 60.0f;

struct Recorder : Behaviour {
    std::vector<std::string>* events = nullptr;
    // The events pointer must be set before the first note. The count reads 0 both before and
    // during the first frame after resetTime, so "@0" covers both.
    void note(const std::string& e) { events->push_back(e + "@" + std::to_string(frameCount())); }
};

struct RoutineTest : testing::Test {
    Scene scene;
    std::vector<std::string> events;
    void SetUp() override { resetTime(); }
    Recorder& recorder(const std::string& name = "r") {
        auto& r = scene.createObject(name).addComponent<Recorder>();
        r.events = &events;
        return r;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(dt);
    }
};

// Calling this runs nothing yet: the body begins in startRoutine, so a refused routine does not
// even leave its "begin". A complete run leaves one more note than there are pauses.
Routine pauses(Recorder& r, float seconds, int times) {
    r.note("begin");
    for (int i = 0; i < times; ++i) {
        co_await WaitSeconds{seconds};
        r.note("step");
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    auto& r = recorder();
    frames(1);
    r.startRoutine(pauses(r, 1.0f, 1));
    ASSERT_EQ(events, std::vector<std::string>{"begin@0"});
}

// Pause lengths against the frame they end in, at 60 frames a second, started in frame 0.
struct PauseCase {
    float seconds;
    long long endsInFrame;
};

TEST_F(RoutineTest, PauseEndsInTheFirstLaterFrameWhoseTimeHasCome) {
    const PauseCase cases[] = {
        {0.0f, 1},                                                // never in the frame it began
        {0.005f, 1},                                              // shorter than a frame: the next frame
        {0.015f, 1}, {1.0f / 60.0f, 1}, {0.02f, 2}, {0.22f, 14},  // 13.2 frames
        {0.33f, 20},                                              // 19.8 frames
        {0.35f, 21},                                              // exactly 21 frames, despite float sums
        {1.0f, 60},
    };
    for (auto c : cases) {
        Scene s;
        resetTime();
        std::vector<std::string> ev;
        auto& r = s.createObject("r").addComponent<Recorder>();
        r.events = &ev;
        s.frame(dt);  // frame 0
        r.startRoutine(pauses(r, c.seconds, 1));
        for (int i = 0; i < 70; ++i) s.frame(dt);
        ASSERT_EQ(ev.size(), 2u) << c.seconds;
        EXPECT_EQ(ev[1], "step@" + std::to_string(c.endsInFrame)) << "pause of " << c.seconds << " s";
    }
}

TEST_F(RoutineTest, SubFramePausesAdvanceOncePerFrame) {
    auto& r = recorder();
    // Three such pauses would fit into one frame of about 0.0167 s, yet each still costs a whole
    // frame. Started before any frame has run, the first one ends in frame 0.
    r.startRoutine(pauses(r, 0.005f, 5));
    frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0", "step@0", "step@1", "step@2", "step@3", "step@4"}));
}

struct Order : Recorder {
    bool started = false;
    void update() override {
        note("update");
        // update runs every frame, so the flag keeps a second routine from starting in frame 1.
        if (!started) {
            started = true;
            startRoutine(endOfFrame());
        }
    }
    Routine endOfFrame() {
        note("before");
        co_await waitEndOfFrame();
        note("end of frame");
        // Asked for at the end of a frame, this waits for the end of the next one. It must not
        // resume at once in the same frame.
        co_await waitEndOfFrame();
        note("next end of frame");
    }
};

struct Late : Recorder {
    void update() override { note("late update"); }
};

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterEveryUpdateOfTheSameFrame) {
    auto& a = scene.createObject("a").addComponent<Order>();
    a.events = &events;
    auto& b = scene.createObject("b").addComponent<Late>();
    b.events = &events;
    frames(2);
    EXPECT_EQ(events, (std::vector<std::string>{"update@0", "before@0", "late update@0", "end of frame@0", "update@1",
                                                "late update@1", "next end of frame@1"}));
}

TEST_F(RoutineTest, SwitchingTheOwnerOffEndsTheRoutineForGood) {
    auto& r = recorder();
    r.startRoutine(pauses(r, 0.1f, 3));
    frames(1);
    r.gameObject().setActive(false);
    // No frame runs between off and on, so the routine must be ended by the switch itself; a check
    // made once per frame would miss it.
    r.gameObject().setActive(true);
    frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"begin@0"});
    EXPECT_EQ(scene.runningRoutines(), 0);
}

TEST_F(RoutineTest, SwitchingAParentOffEndsRoutinesBelowIt) {
    auto& parent = scene.createObject("parent");
    auto& r = recorder("child");
    r.gameObject().setParent(&parent);
    r.startRoutine(pauses(r, 0.1f, 3));
    // The child's own flag never changes here. Its routine ends because the child is no longer
    // active in the hierarchy.
    parent.setActive(false);
    parent.setActive(true);
    frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"begin@0"});
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsTheRoutine) {
    auto& r = recorder();
    r.startRoutine(pauses(r, 0.1f, 3));
    r.gameObject().destroy();
    frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"begin@0"});
    EXPECT_EQ(scene.objects().size(), 0u);
}

TEST_F(RoutineTest, UnloadingTheSceneEndsEveryRoutine) {
    auto& r = recorder();
    r.startRoutine(pauses(r, 0.1f, 3));
    EXPECT_EQ(scene.runningRoutines(), 1);
    scene.unload();
    EXPECT_EQ(scene.runningRoutines(), 0);
    // Frames can still be run on an unloaded scene, and nothing in it resumes.
    frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"begin@0"});
}

// A member routine started on another behaviour: it uses its maker's `this` at every step.
struct Maker : Recorder {
    Routine ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // A pause of 0.1 s is 6 frames. Started before frame 0, the ticks fall in frames 5 and
            // 11.
            co_await wait(0.1f);
            note("tick");
        }
    }
};

// The initializers run in order once the base fixture is built, so the scene and the event list
// already exist. Both references point to components that the scene owns.
struct RoutineMakerTest : RoutineTest {
    Maker& maker = [this]() -> Maker& {
        auto& m = scene.createObject("maker").addComponent<Maker>();
        m.events = &events;
        return m;
    }();
    Recorder& owner = recorder("owner");
};

TEST_F(RoutineMakerTest, ItRunsWhileOwnerAndMakerAreBothAlive) {
    auto h = owner.startRoutine(maker.ticks(2));
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"tick@5", "tick@11"}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineMakerTest, TheOwnerSwitchedOffEndsIt) {
    owner.startRoutine(maker.ticks(2));
    // Stops between the two ticks: the first came in frame 5 and the second was due in frame 11.
    frames(7);
    owner.gameObject().setActive(false);
    frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"tick@5"});
}

TEST_F(RoutineMakerTest, TheMakerDestroyedEndsIt) {
    owner.startRoutine(maker.ticks(3));
    frames(7);
    // The routine belongs to the owner, which stays alive, but its next step would use the maker's
    // `this` after the maker is freed. It therefore has to end with the maker as well.
    maker.gameObject().destroy();
    frames(60);  // the maker is freed at the end of the first of these frames
    EXPECT_EQ(events, std::vector<std::string>{"tick@5"});
    EXPECT_EQ(scene.runningRoutines(), 0);
}

TEST_F(RoutineMakerTest, TheMakerSwitchedOffEndsIt) {
    owner.startRoutine(maker.ticks(3));
    frames(7);
    maker.gameObject().setActive(false);
    // Switching the maker on again does not revive the routine, the same rule as for the owner.
    maker.gameObject().setActive(true);
    frames(60);
    EXPECT_EQ(events, std::vector<std::string>{"tick@5"});
}

TEST_F(RoutineMakerTest, NothingStartsWhenTheMakerIsSwitchedOff) {
    // The routine is made while the maker is still on. The refusal therefore has to come from
    // startRoutine looking at the maker, and it shows as a handle that is not running.
    Routine r = maker.ticks(1);
    maker.gameObject().setActive(false);
    EXPECT_FALSE(owner.startRoutine(std::move(r)).running());
    frames(20);
    EXPECT_TRUE(events.empty());
}

struct SelfSwitch : Recorder {
    Routine run() {
        note("begin");
        // The coroutine is in the middle of a step here and cannot be cut off, so the code up to
        // the next co_await still runs.
        gameObject().setActive(false);
        note("runs on to its pause");
        co_await wait(0.01f);
        note("never");
    }
};

TEST_F(RoutineTest, ARoutineThatSwitchesOffItsOwnObjectEndsAtItsNextPause) {
    auto& r = scene.createObject("s").addComponent<SelfSwitch>();
    r.events = &events;
    r.startRoutine(r.run());
    // The owner is on again before the pause is over, but the routine has already been ended.
    r.gameObject().setActive(true);
    frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0", "runs on to its pause@0"}));
}

TEST_F(RoutineTest, NothingStartsOnASwitchedOffObject) {
    auto& r = recorder();
    r.gameObject().setActive(false);
    r.startRoutine(pauses(r, 0.1f, 1));
    EXPECT_TRUE(events.empty());
}

TEST_F(RoutineTest, AStoppedHandleEndsJustThatRoutine) {
    auto& r = recorder();
    auto first = r.startRoutine(pauses(r, 0.1f, 1));
    r.startRoutine(pauses(r, 0.2f, 1));
    // The stopped routine would have stepped in frame 5. The other pauses for 0.2 s, or 12 frames,
    // and still steps in frame 11.
    first.stop();
    EXPECT_FALSE(first.running());
    frames(20);
    EXPECT_EQ(events, (std::vector<std::string>{"begin@0", "begin@0", "step@11"}));
}

TEST_F(RoutineTest, WaitUntilResumesFromTheNextFrameOnceTheConditionHolds) {
    auto& r = recorder();
    bool ready = true;
    // The recorder and flag are passed as parameters because a coroutine keeps its parameters,
    // while captures would stay in the lambda object.
    auto routine = [](Recorder& rec, bool& flag) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        rec.note("ready");
    };
    r.startRoutine(routine(r, ready));
    // The flag is already true, yet the starting call does not go past the wait.
    EXPECT_TRUE(events.empty());
    frames(1);
    EXPECT_EQ(events, std::vector<std::string>{"ready@0"});
}

}  // namespace

namespace {
// An endless animation that counts its own starts, the way scenery behaviours run theirs.
struct Spinner : Behaviour {
    int starts = 0;
    int steps = 0;
    bool lastingFromAwake = false;
    void awake() override {
        // Takes a function that makes the routine, not a routine, because a coroutine cannot be
        // rewound: each restart needs a new one, and starts counts them.
        if (lastingFromAwake) startLastingRoutine([this] { return spin(); });
    }
    void start() override {
        if (!lastingFromAwake) startLastingRoutine([this] { return spin(); });
    }
    Routine spin() {
        ++starts;
        for (;;) {
            // The wait is what hands control back in this endless loop. Being shorter than a
            // frame, it gives one step per frame.
            co_await wait(0.005f);
            ++steps;
        }
    }
};
}  // namespace

TEST_F(RoutineTest, ALastingRoutineComesBackWhenItsObjectIsSwitchedOnAgain) {
    for (bool fromAwake : {false, true}) {
        Scene s;
        GameObject& o = s.createObject("cloud");
        // Switched off before the component is added, so awake waits for setActive(true) and sees
        // the lastingFromAwake value set in between.
        o.setActive(false);
        auto& spinner = o.addComponent<Spinner>();
        spinner.lastingFromAwake = fromAwake;
        o.setActive(true);
        for (int i = 0; i < 3; ++i) s.frame(dt);
        EXPECT_EQ(spinner.starts, 1) << "from awake: " << fromAwake;

        o.setActive(false);
        s.frame(dt);
        int stepsWhileOff = spinner.steps;
        s.frame(dt);
        EXPECT_EQ(spinner.steps, stepsWhileOff) << "a switched-off object's routine still ran";

        o.setActive(true);
        s.frame(dt);
        EXPECT_EQ(spinner.starts, 2) << "from awake: " << fromAwake;
        EXPECT_GT(spinner.steps, stepsWhileOff);

        spinner.stopAllRoutines();
        o.setActive(false);
        o.setActive(true);
        EXPECT_EQ(spinner.starts, 2) << "stopAllRoutines forgets the lasting routine";
    }
}
