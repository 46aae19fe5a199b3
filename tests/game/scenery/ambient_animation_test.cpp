// Clouds drift, waterfalls cycle their pictures, decorative balloons float between two points.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/scenery/waterfall.h"
#include "game_test.h"

namespace {

// scenery_ambient.json: the cloud at local (1, 4, 0.5) under "Sky" (scale 2); waterfalls of
// three, one and no pictures, each showing tiles/sky.png of its own at first; the balloon at the
// origin, point1 at (10, 0), point2 at world (-4, 7) under "Mover", a leg every 2 seconds.
class AmbientAnimationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("scenery_ambient.json");
    }
    // The place in its waterList of the picture a waterfall shows, -1 for one not in it.
    int shownPicture(const std::string& name) {
        auto& o = object(name);
        auto& shown = o.getComponent<engine::SpriteRenderer>()->sprite;
        auto& list = o.getComponent<Waterfall>()->waterList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == shown) return static_cast<int>(i);
        return -1;
    }
    static void expectAt(engine::Vec3 got, engine::Vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
};

TEST_F(AmbientAnimationTest, ACloudDriftsAFiveThousandthToTheRightInWorldUnitsEachStep) {
    frames(1);
    expectAt(position("Cloud"), {2, 8, 0.5f});  // the first step waits for its pause
    frames(100);
    expectAt(position("Cloud"), {2.5f, 8, 0.5f});
    EXPECT_NEAR(object("Cloud").localPosition().x, 1.25f, 1e-4f);  // half that under the doubled sky
    frames(1000);
    EXPECT_NEAR(position("Cloud").x, 7.5f, 1e-3f) << "it never turns back";
}

TEST_F(AmbientAnimationTest, WaterfallsShowTheirPicturesInTurnTenASecond) {
    struct Case {
        const char* name;
        std::function<int(int)> pictureInFrame;
    } cases[] = {
        {"Waterfall3", [](int f) { return f / 6 % 3; }},  // 0, 1, 2, 0, 1, ... every 6 frames
        {"Waterfall1", [](int) { return 0; }},
        {"DryWaterfall", [](int) { return -1; }},  // nothing to show: its own picture stays
    };
    std::vector<std::vector<int>> seen(std::size(cases)), want(std::size(cases));
    for (int f = 0; f < 40; ++f) {
        frames(1);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            seen[i].push_back(shownPicture(cases[i].name));
            want[i].push_back(cases[i].pictureInFrame(f));
        }
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(seen[i], want[i]) << cases[i].name;
}

TEST_F(AmbientAnimationTest, AWaterfallListThatShrinksOrEmptiesInPlayIsReadAtEveryStep) {
    auto& list = object("Waterfall3").getComponent<Waterfall>()->waterList;
    auto& shown = object("Waterfall3").getComponent<engine::SpriteRenderer>()->sprite;
    frames(7);  // pictures 0 and 1 shown; 2 is next
    auto full = list;
    list.resize(2);
    frames(6);
    EXPECT_EQ(shownPicture("Waterfall3"), 0) << "past the end of the shorter list: back to the first";
    frames(6);
    ASSERT_EQ(shownPicture("Waterfall3"), 1);
    list.clear();
    frames(12);
    EXPECT_EQ(shown, full[1]) << "an empty list keeps the last picture";
    list = full;
    std::set<int> cycled;
    for (int f = 0; f < 18; ++f) {
        frames(1);
        cycled.insert(shownPicture("Waterfall3"));
    }
    EXPECT_EQ(cycled, (std::set<int>{0, 1, 2}));
}

TEST_F(AmbientAnimationTest, ABalloonFliesALegEveryFlyTimeFirstToPoint1) {
    frames(1);  // the first frame starts the leg to point1
    seconds(1);
    expectAt(position("Balloon"), {7.5f, 0, 0});  // three quarters of the way, easing out
    seconds(1);
    expectAt(position("Balloon"), {10, 0, 0});
    seconds(2);
    expectAt(position("Balloon"), {-4, 7, 0});
    seconds(2);
    expectAt(position("Balloon"), {10, 0, 0});
}

TEST_F(AmbientAnimationTest, EachLegHeadsForWhereItsPointIsWhenTheLegBegins) {
    frames(1);
    seconds(1);
    object("Point1").setPosition({20, 0, 0});
    object("Mover").setPosition({0, 9, 0});  // point2 goes to (-4, 11)
    seconds(1);
    expectAt(position("Balloon"), {10, 0, 0});
    seconds(2);
    expectAt(position("Balloon"), {-4, 11, 0});
    seconds(2);
    expectAt(position("Balloon"), {20, 0, 0});
}

TEST_F(AmbientAnimationTest, SwitchedOffAndOnAgainTheAnimationGoesOn) {
    struct Case {
        const char* switched;
        std::function<bool()> changes;  // over the next second
    } cases[] = {
        {"Sky",
         [this] {
             float x = position("Cloud").x;
             seconds(1);
             return position("Cloud").x > x;
         }},
        {"Waterfall3",
         [this] {
             int p = shownPicture("Waterfall3");
             seconds(1);
             return shownPicture("Waterfall3") != p;
         }},
        {"Balloon",
         [this] {
             seconds(2.5f);  // whatever leg it was on has ended
             engine::Vec3 p = position("Balloon");
             seconds(1);
             return position("Balloon").x != p.x;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.switched);
        load("scenery_ambient.json");
        frames(30);
        object(c.switched).setActive(false);
        frames(1);
        object(c.switched).setActive(true);
        EXPECT_TRUE(c.changes());
    }
}

// The demonstration in the playground, as a designer placed it.
using PlaygroundSceneryTest = GameTest;

TEST_F(PlaygroundSceneryTest, TheCloudDriftsAndTheBalloonFloatsBetweenItsPoints) {
    eng->loadScenePath(std::string(BILGIYOLU_SOURCE_DIR) + "/content/scenes/playground.json");
    frames(1);
    float cloud = position("Cloud").x;
    seconds(2.5f);
    EXPECT_NEAR(position("Cloud").x - cloud, 0.75f, 1e-3f);
    EXPECT_NEAR(position("DecorBalloon").y, position("BalloonHigh").y, 1e-4f);
    seconds(2.5f);
    EXPECT_NEAR(position("DecorBalloon").y, position("BalloonLow").y, 1e-4f);
}

}  // namespace
