// Enemies and rafts walking their beat: out to the turning point and back, facing their way.
#include <algorithm>
#include <string>

#include "component_load_error.h"
#include "engine/render/sprite_renderer.h"
#include "game_test.h"

namespace {

// enemy_patrol.json: "Bee" at (2, 1), 3 units at 1.5 a second; "Raft" at (0, -2), 2 units up at 1
// a second, its picture mirrored by the designer; "Drifter" at (0, -4), 4 units at 2 a second,
// not turning its face; "Hedgehog" at (5, 0) with no distance; "Crab" at local (1, 0) under
// "Shelf" (world (10, 10), scale 2), 1 unit at 0.5 a second.
class EnemyPatrolTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("enemy_patrol.json");
        frames(1);  // the first frame takes the start
    }
    bool mirrored(const std::string& name) { return object(name).getComponent<engine::SpriteRenderer>()->flipX; }
};

TEST_F(EnemyPatrolTest, WalksOutToTheTurningPointAndBackFacingItsWay) {
    struct Beat {
        float second;
        float x;
        bool facingRight;
    } beats[] = {
        {1, 3.5f, true}, {2, 5, false}, {3, 3.5f, false}, {4, 2, true}, {5, 3.5f, true}, {6, 5, false},
    };
    float t = 1.0f / 60;
    for (const Beat& b : beats) {
        SCOPED_TRACE("second " + std::to_string(b.second));
        seconds(b.second - t);
        t = b.second;
        EXPECT_NEAR(position("Bee").x, b.x, 0.03f);
        EXPECT_FLOAT_EQ(position("Bee").y, 1);
        if (b.x != 5) {
            EXPECT_EQ(mirrored("Bee"), b.facingRight);
        }
    }
}

TEST_F(EnemyPatrolTest, NeverLeavesItsBeatHoweverLongItWalks) {
    float lowest = 100, highest = -100;
    for (int f = 0; f < 60 * 120; ++f) {
        frames(1);
        lowest = std::min(lowest, position("Bee").x);
        highest = std::max(highest, position("Bee").x);
    }
    EXPECT_GE(lowest, 2.0f);
    EXPECT_LE(highest, 5.0f);
    EXPECT_NEAR(highest - lowest, 3.0f, 0.03f) << "it still reaches both ends";
}

TEST_F(EnemyPatrolTest, AVerticalOneRisesAndFallsAndKeepsTheDesignersFace) {
    seconds(1.5f);  // 1.5 s since the start, rising
    EXPECT_FLOAT_EQ(position("Raft").x, 0);
    EXPECT_NEAR(position("Raft").y, -0.5f, 0.03f);
    EXPECT_TRUE(mirrored("Raft"));
    seconds(1.5f);  // past the top, on its way down
    EXPECT_NEAR(position("Raft").y, -1, 0.03f);
    EXPECT_TRUE(mirrored("Raft"));
}

TEST_F(EnemyPatrolTest, OneTurnedOffFacingOrStandingStillKeepsItsPicture) {
    seconds(3);  // the drifter is on its way back, the hedgehog has nowhere to go
    EXPECT_NEAR(position("Drifter").x, 2, 0.05f);
    EXPECT_FALSE(mirrored("Drifter"));
    EXPECT_FLOAT_EQ(position("Hedgehog").x, 5);
    EXPECT_TRUE(mirrored("Hedgehog"));
}

TEST_F(EnemyPatrolTest, UnderAParentItWalksInTheParentsUnits) {
    seconds(2);  // a whole unit out, which the doubled shelf makes two in the world
    EXPECT_NEAR(object("Crab").localPosition().x, 2, 0.02f);
    EXPECT_NEAR(position("Crab").x, 14, 0.04f);
    object("Shelf").setPosition({0, 0, 0});
    frames(1);
    EXPECT_NEAR(position("Crab").x, 4, 0.04f) << "it walks with the shelf it stands on";
}

TEST(EnemyPatrolFields, AWalkBackwardsOrABeatOutOfTheWorldIsAnError) {
    EXPECT_EQ(componentLoadError({{"type", "EnemyPatrol"}, {"distance", 2}, {"speed", 1}}, "Bee"), "");
    EXPECT_NE(componentLoadError({{"type", "EnemyPatrol"}, {"distance", -1}}, "Bee").find("field \"distance\""),
              std::string::npos);
    EXPECT_NE(componentLoadError({{"type", "EnemyPatrol"}, {"speed", -2}}, "Bee").find("field \"speed\""),
              std::string::npos);
}

}  // namespace
