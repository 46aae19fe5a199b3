// Many objects with routines and tweens, some of them destroyed or switched off at once: exactly
// theirs end, the others run on, whoever made them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"

using namespace engine;

namespace {

constexpr float dt = 1.0f / 60.0f;

struct Ticker : Behaviour {
    int ticks = 0;
    Routine tick() {
        for (;;) {
            co_await wait(0.0f);
            ++ticks;
        }
    }
    Routine brief() { co_await wait(0.0f); }
};

struct SceneTeardownTest : testing::Test {
    Scene scene;
    std::vector<Ticker*> tickers;
    std::vector<GameObject*> objects;
    std::vector<bool> tweenDone;

    void SetUp() override { resetTime(); }

    // Each object ticks with its own routine, the one before it also runs one on it, and each
    // has a tween that would land after `frames` frames.
    void fill(int n, int tweenFrames) {
        tweenDone.assign(static_cast<std::size_t>(n), false);
        for (int i = 0; i < n; ++i) {
            GameObject& o = scene.createObject("o" + std::to_string(i));
            objects.push_back(&o);
            tickers.push_back(&o.addComponent<Ticker>());
        }
        for (int i = 0; i < n; ++i) {
            tickers[i]->startRoutine(tickers[i]->tick());
            if (i > 0) tickers[i]->startRoutine(tickers[i - 1]->tick());
            tweenMove(*objects[i], {1, 0, 0}, tweenFrames * dt).onComplete([this, i] { tweenDone[i] = true; });
        }
    }
    void frames(int k) {
        for (int f = 0; f < k; ++f) scene.frame(dt);
    }
};

TEST_F(SceneTeardownTest, DestroyedAndSwitchedOffObjectsLoseTheirRoutinesAndTweensOnly) {
    const int n = 40;
    fill(n, 10);
    frames(2);
    // Of every four: one destroyed, one switched off, two untouched.
    for (int i = 0; i < n; ++i) {
        if (i % 4 == 0) objects[i]->destroy();
        if (i % 4 == 1) objects[i]->setActive(false);
    }
    std::vector<int> before;
    for (int i = 0; i < n; ++i) before.push_back(i % 4 == 0 ? 0 : tickers[i]->ticks);
    frames(20);
    for (int i = 0; i < n; ++i) {
        if (i % 4 == 0) {
            EXPECT_FALSE(tweenDone[i]) << i;
            continue;
        }
        const int made = tickers[i]->ticks - before[i];
        if (i % 4 == 1) {
            // Its own routine, and the one the next object runs on it, have ended: a switched-off
            // object runs nothing, and nothing of a destroyed maker runs either.
            EXPECT_EQ(made, 0) << i;
            continue;
        }
        // Its own routine ticks on, and so does the one it made on the next object, unless
        // that object is destroyed (then it ended with its owner).
        const bool nextRunsMine = i + 1 < n && (i + 1) % 4 != 0;
        EXPECT_EQ(made, 20 * (nextRunsMine ? 2 : 1)) << i;
        EXPECT_TRUE(tweenDone[i]) << i;
    }
    // The untouched objects' own routines, plus what they made on untouched neighbours.
    int expected = 0;
    for (int i = 0; i < n; ++i)
        if (i % 4 >= 2) expected += 1 + (i + 1 < n && (i + 1) % 4 >= 2 ? 1 : 0);
    EXPECT_EQ(scene.runningRoutines(), expected);
}

TEST_F(SceneTeardownTest, ABehaviourThatStartsManyShortRoutinesStillLosesItsLongOneWithItsObject) {
    GameObject& o = scene.createObject("busy");
    auto& t = o.addComponent<Ticker>();
    t.startRoutine(t.tick());
    for (int f = 0; f < 100; ++f) {
        t.startRoutine(t.brief());
        frames(1);
    }
    frames(2);
    EXPECT_EQ(scene.runningRoutines(), 1);
    o.setActive(false);
    EXPECT_EQ(scene.runningRoutines(), 0);
    const int ticks = t.ticks;
    frames(5);
    EXPECT_EQ(t.ticks, ticks);
}

TEST_F(SceneTeardownTest, ChildrenDestroyedTogetherLeaveTheirParentWithTheRest) {
    GameObject& parent = scene.createObject("parent");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 10; ++i) kids.push_back(&scene.createObject("k" + std::to_string(i), Layer::world, &parent));
    for (int i = 0; i < 10; i += 2) kids[i]->destroy();
    frames(1);
    ASSERT_EQ(parent.childCount(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(parent.child(i), kids[2 * i + 1]);
}

}  // namespace
