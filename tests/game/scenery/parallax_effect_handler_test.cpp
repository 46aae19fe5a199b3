// The background layers of the current level point follow the player's x, each divided by its
// own speed; the stored level point picks the set at every step.
#include <string>
#include <vector>

#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"
#include "game_test.h"

namespace {

// scenery_parallax.json: speeds 2, 4, 8 and 16; every layer under "Backdrop" at world (100, 7),
// at local (0, 1, 0) except "P1 Mountain0" at (5, 3, 2); the player at x 0 without a body.
class ParallaxTest : public GameTest {
protected:
    void store(int levelPoint, int level = 1) {
        engine::settings().setInt(SavedState::levelPointIndex, levelPoint);
        engine::settings().setInt(SavedState::level, level);
    }
    void playerAt(float x) { object("Player").setPosition({x, 2, 0}); }
    engine::Vec3 local(const std::string& name) { return object(name).localPosition(); }
    // "P3 Mountain0": built with append, as GCC 12 at -O3 misreads `"P" + ...` as an overlap.
    static std::string layer(int p, const char* name) {
        std::string s = "P";
        s += std::to_string(p);
        s += ' ';
        s += name;
        return s;
    }
    std::vector<std::string> layers(int p) {
        return {layer(p, "Mountain0"), layer(p, "Mountain1"), layer(p, "Mountain2"), layer(p, "Builds")};
    }
    std::vector<float> xs(int p) {
        std::vector<float> out;
        for (auto& n : layers(p)) out.push_back(local(n).x);
        return out;
    }
};

TEST_F(ParallaxTest, TheFirstFrameStoresPointAndLevelOneOnAFreshDeviceOnly) {
    struct Case {
        int storedPoint, storedLevel, point, level, movedSet;
    };
    for (Case c : {Case{0, 0, 1, 1, 1}, Case{3, 5, 3, 5, 3}}) {
        SCOPED_TRACE(c.storedPoint);
        store(c.storedPoint, c.storedLevel);
        load("scenery_parallax.json");
        frames(1);
        EXPECT_EQ(engine::settings().getInt(SavedState::levelPointIndex), c.point);
        EXPECT_EQ(engine::settings().getInt(SavedState::level), c.level);
        // The default is in place before the first step, which already moved that set.
        EXPECT_FLOAT_EQ(local(layer(c.movedSet, "Mountain0")).x, -5);  // (0 - 10) / 2
    }
}

TEST_F(ParallaxTest, EachLayerSitsAtThePlayersXWithItsOffsetOverItsSpeed) {
    store(1);
    load("scenery_parallax.json");
    struct Case {
        float player;
        std::vector<float> layers;  // mountains (x - 10) / 2, 4, 8; buildings (x + 500) / 16
    };
    for (const Case& c :
         {Case{10, {0, 0, 0, 31.875f}}, Case{30, {10, 5, 2.5f, 33.125f}}, Case{-500, {-255, -127.5f, -63.75f, 0}}}) {
        SCOPED_TRACE(c.player);
        playerAt(c.player);
        frames(3);  // one step of each mountain layer
        EXPECT_EQ(xs(1), c.layers);
    }
    EXPECT_FLOAT_EQ(object("P1 Mountain1").position().x, 100 - 127.5f) << "x is local, under the backdrop";
}

TEST_F(ParallaxTest, OnlyXIsDrivenTheHeightStaysAndTheDepthGoesToZero) {
    store(1);
    load("scenery_parallax.json");
    frames(1);
    engine::Vec3 p = local("P1 Mountain0");
    EXPECT_EQ(p.y, 3);
    EXPECT_EQ(p.z, 0);
    object("P1 Builds").setLocalPosition({0, -4, 9});  // the designer may move it in play
    frames(1);
    EXPECT_EQ(local("P1 Builds").y, -4);
    EXPECT_EQ(local("P1 Builds").z, 0);
}

TEST_F(ParallaxTest, MountainLayersMoveInTurnsAndTheBuildingsEveryFrame) {
    store(1);
    load("scenery_parallax.json");
    frames(3);
    std::vector<std::string> moved;
    for (int f = 0; f < 6; ++f) {
        playerAt(static_cast<float>(50 + f));
        auto before = xs(1);
        frames(1);
        auto after = xs(1);
        std::string which;
        for (std::size_t i = 0; i < after.size(); ++i)
            if (after[i] != before[i]) which += std::to_string(i);
        moved.push_back(which);
    }
    EXPECT_EQ(moved, (std::vector<std::string>{"03", "13", "23", "03", "13", "23"}));
}

TEST_F(ParallaxTest, ANewStoredPointHandsOverAtTheNextStepAndTheOldSetStays) {
    store(3);
    load("scenery_parallax.json");
    playerAt(30);
    frames(3);
    auto left = xs(3);
    EXPECT_EQ(left, (std::vector<float>{10, 5, 2.5f, 33.125f}));
    store(4);  // what a balloon touch does
    playerAt(50);
    frames(1);
    EXPECT_FLOAT_EQ(local("P4 Builds").x, 34.375f);  // 550 / 16, at once
    frames(2);
    EXPECT_EQ(xs(4), (std::vector<float>{20, 10, 5, 34.375f}));
    EXPECT_EQ(xs(3), left);
}

TEST_F(ParallaxTest, AStoredPointWithoutAnEntryMovesNothingUntilAGoodOneComes) {
    for (int bad : {0, 9, -2}) {
        SCOPED_TRACE(bad);
        store(1);
        load("scenery_parallax.json");
        frames(3);
        std::vector<std::vector<float>> before;
        for (int p = 1; p <= 8; ++p) before.push_back(xs(p));
        store(bad);
        playerAt(70);
        frames(6);
        for (int p = 1; p <= 8; ++p) EXPECT_EQ(xs(p), before[static_cast<std::size_t>(p - 1)]) << p;
        store(2);
        frames(3);
        EXPECT_EQ(xs(2), (std::vector<float>{30, 15, 7.5f, 35.625f})) << "the routines lived on";
    }
}

TEST_F(ParallaxTest, SwitchedOffAndOnAgainTheLayersFollowAgain) {
    store(1);
    load("scenery_parallax.json");
    frames(3);
    object("Parallax").setActive(false);
    frames(1);
    object("Parallax").setActive(true);
    playerAt(30);
    frames(3);
    EXPECT_EQ(xs(1), (std::vector<float>{10, 5, 2.5f, 33.125f}));
}

}  // namespace
