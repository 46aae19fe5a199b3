// Tweens: one easing, exact end values, and no life beyond their object.
#include "engine/core/tween.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// Tweens are started on scene objects and carried forward by running frames of 1/60 s, after which
// the object's values, the completion callback and the count of running tweens are checked.
// Durations are picked to end on whole frames, so 0.5 s is 30 frames.
struct TweenTest : testing::Test {
    Scene scene;
    void SetUp() override { resetTime(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene.frame(1 / 60.f);
    }
};

TEST_F(TweenTest, ScaleEasesOutAndLandsExactlyOnTheTarget) {
    auto& o = scene.createObject("label");
    frames(1);
    bool done = false;
    tweenScale(o, {2, 2, 2}, 0.5f).onComplete([&] { done = true; });
    frames(15);  // half the time: ease-out quad has covered three quarters
    // Ease-out quad at half time gives 1 - (1 - 0.5)² = 0.75, so the scale has gone from 1 to 1.75
    // on its way to 2.
    EXPECT_NEAR(o.localScale().x, 1.75f, 1e-3f);
    EXPECT_FALSE(done);
    frames(15);
    // Compared exactly: the last step must write the target itself, not a rounded sum.
    EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
    EXPECT_TRUE(done);
    EXPECT_EQ(scene.runningTweens(), 0);
}

TEST_F(TweenTest, WorldAndLocalMovesUnderAParent) {
    auto& parent = scene.createObject("p");
    parent.setLocalPosition({10, 0, 0});
    auto& a = scene.createObject("a", Layer::world, &parent);
    auto& b = scene.createObject("b", Layer::world, &parent);
    tweenMove(a, {0, 5, 0}, 1.0f);
    tweenLocalMove(b, {0, 5, 0}, 1.0f);
    frames(60);
    EXPECT_NEAR(a.position().x, 0, 1e-4f);
    EXPECT_NEAR(a.position().y, 5, 1e-4f);
    // The local move leaves x at 0 under the parent at 10, while the world move took its object to
    // x = 0.
    EXPECT_NEAR(b.position().x, 10, 1e-4f);
    EXPECT_NEAR(b.localPosition().y, 5, 1e-4f);
}

TEST_F(TweenTest, TweensDieWithTheirObject) {
    auto& o = scene.createObject("o");
    bool done = false;
    tweenMove(o, {5, 0, 0}, 1.0f).onComplete([&] { done = true; });
    frames(10);
    o.destroy();
    frames(60);
    EXPECT_FALSE(done);
    EXPECT_EQ(scene.runningTweens(), 0);
}

TEST_F(TweenTest, TwoTweensOnOneValueBothWriteAndTheLaterOneWins) {
    auto& o = scene.createObject("o");
    tweenScale(o, {2, 2, 2}, 0.5f);
    frames(18);  // 0.3 s
    tweenScale(o, {0, 0, 0}, 0.5f);
    // The first tween ends 0.5 s after its start and the second at 0.8 s, so the second writes
    // last.
    frames(60);
    EXPECT_EQ(o.localScale(), (Vec3{0, 0, 0}));
}

}  // namespace
