// Collectible stars: they spin a degree a step until taken; taking one pays exactly 10 points,
// pulses the score label, and removes the star in that frame while its burst plays out.
#include "game/level/star.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/render_system.h"
#include "game/level/score.h"
#include "online/web_game_test.h"

namespace {

class StarTest : public WebGameTest {
protected:
    void SetUp() override {
        WebGameTest::SetUp();
        load("star_level.json");
    }
    Star& star(const std::string& name) { return *object(name).getComponent<Star>(); }
    int orphanedBursts() { return scene->system<engine::RenderSystem>()->orphanedBursts(); }
};

// The same turn, whichever sign the quaternion carries.
testing::AssertionResult turnedTo(const engine::GameObject& o, engine::Vec3 euler) {
    const engine::Quat a = o.localRotation(), b = engine::Quat::fromEuler(euler);
    const float dot = a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
    if (std::fabs(std::fabs(dot) - 1) < 1e-5f) return testing::AssertionSuccess();
    const engine::Vec3 got = o.localEulerAngles();
    return testing::AssertionFailure() << "turned to (" << got.x << ", " << got.y << ", " << got.z << ")";
}

TEST_F(StarTest, AnUntouchedStarSpinsOneDegreeAStepEdgeOn) {
    for (int step = 1; step <= 400; ++step) {
        frames(1);
        ASSERT_TRUE(turnedTo(object("Star"), {90, 0, static_cast<float>(step)})) << "step " << step;
        ASSERT_TRUE(turnedTo(object("FarStar"), {90, 0, static_cast<float>(step)})) << "step " << step;
    }
}

TEST_F(StarTest, TakingAStarPaysTenPulsesTheLabelAndLeavesOnlyItsBurst) {
    frames(10);
    const int before = Score::instance->getScore();
    engine::ObjectRef taken = object("Star");

    star("Star").animationPlay();
    EXPECT_EQ(Score::instance->getScore(), before + 10);
    EXPECT_FALSE(taken) << "unreachable from the moment it is taken";
    frames(1);
    EXPECT_EQ(scene->findAny("Star"), nullptr) << "gone by the end of the frame";
    EXPECT_NE(scene->findAny("StarArea"), nullptr);
    EXPECT_EQ(orphanedBursts(), 1) << "the burst plays on where it was thrown";
    EXPECT_GT(object("ScoreLabel").localScale().x, 1) << "the label pulses";

    seconds(0.6f);  // past the burst's lifetime of 0.5 s
    EXPECT_EQ(orphanedBursts(), 0);
    EXPECT_EQ(Score::instance->getScore(), before + 10) << "paid once";
    EXPECT_TRUE(turnedTo(object("FarStar"), {90, 0, 11 + 36})) << "the other star spins on";
}

}  // namespace
