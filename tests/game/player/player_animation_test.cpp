// The player's frames: walk and climb cycles, standing frames, footsteps and facing.
#include "game/player/player_animation.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "game/player/player_flip.h"
#include "game/player/player_movement.h"
#include "game_test.h"

using engine::Key;

namespace {

class PlayerAnimationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("player_world.json");
        seconds(1);
        logs->clear();
        clearSounds();
    }
    // The index in the frame list of the sprite the player shows now.
    int shownFrame() {
        auto& shown = object("Player").getComponent<engine::SpriteRenderer>()->sprite;
        auto& list = PlayerAnimation::instance->animationSprite;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == shown) return static_cast<int>(i);
        return -1;
    }
    std::vector<int> framesShownOver(int n) {
        std::vector<int> seen;
        for (int i = 0; i < n; ++i) {
            frames(1);
            int f = shownFrame();
            if (seen.empty() || seen.back() != f) seen.push_back(f);
        }
        return seen;
    }
};

TEST_F(PlayerAnimationTest, WalkingLeftLoopsFramesZeroToSevenWithAFootstepEachCycle) {
    hold(Key::left);
    auto seen = framesShownOver(84);  // two whole cycles of 0.64 s, each new one a frame after the last ended
    std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5, 6, 7, 0};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(plays("footstep"), 2);
}

TEST_F(PlayerAnimationTest, WalkingRightShowsEightToFourteen) {
    hold(Key::right);
    auto seen = framesShownOver(36);  // one cycle of 0.56 s
    std::vector<int> expected{8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(plays("footstep"), 1);
}

TEST_F(PlayerAnimationTest, CycleLengthsInFrames) {
    // 8 x 0.08 s, 7 x 0.08 s and 5 x 0.07 s, each pause ending in the first frame past its time.
    struct Case {
        void (PlayerAnimation::*start)();
        int footstepFrame;
    };
    for (Case c : {Case{&PlayerAnimation::leftWalk, 40}, Case{&PlayerAnimation::rightWalk, 35},
                   Case{&PlayerAnimation::climb, 25}}) {
        clearSounds();
        ((*PlayerAnimation::instance).*c.start)();
        int at = -1;
        for (int f = 1; f <= 60 && at < 0; ++f) {
            frames(1);
            if (plays("footstep")) at = f;
        }
        EXPECT_EQ(at, c.footstepFrame);
    }
}

TEST_F(PlayerAnimationTest, TheStandingFrameComesAThirdOfASecondAfterTheStop) {
    hold(Key::right);
    seconds(0.56f);  // one whole right cycle
    release(Key::right);
    frames(1);  // the stop is handled in this frame
    int shownAtStop = shownFrame();
    frames(19);
    EXPECT_EQ(shownFrame(), shownAtStop) << "not before 0.33 s";
    frames(2);
    EXPECT_EQ(shownFrame(), 23);
}

TEST_F(PlayerAnimationTest, AWalkThatStopsEndsOnTheStandingFrameOfItsFacing) {
    // The cycle running at the stop goes on to its end; its last stride frame must not stay.
    struct Case {
        const char* what;
        Key first;
        int firstFrames;
        int thenRightFrames;
        int standing;
    };
    for (Case c : {Case{"left, early in the first cycle", Key::left, 3, 0, 22},
                   Case{"left 0.7 s, early in the second cycle", Key::left, 42, 0, 22},
                   Case{"left for exactly one cycle", Key::left, 40, 0, 22},
                   Case{"right, early in the first cycle", Key::right, 5, 0, 23},
                   Case{"right 0.7 s, into the second cycle", Key::right, 42, 0, 23},
                   Case{"left, turning right early in the left cycle", Key::left, 6, 3, 23}}) {
        SCOPED_TRACE(c.what);
        hold(c.first);
        frames(c.firstFrames);
        release(c.first);
        if (c.thenRightFrames > 0) {
            hold(Key::right);
            frames(c.thenRightFrames);
            release(Key::right);
        }
        seconds(1.5f);  // well past the standing frame's 0.33 s and any cycle's end
        EXPECT_EQ(shownFrame(), c.standing);
    }
}

TEST_F(PlayerAnimationTest, WalkingOnAfterTheStandingFrameKeepsStriding) {
    hold(Key::left);
    frames(3);
    release(Key::left);
    auto standing = framesShownOver(25);  // the standing frame comes; the first cycle runs on
    ASSERT_EQ(std::count(standing.begin(), standing.end(), 22), 1);
    hold(Key::left);
    auto seen = framesShownOver(30);  // the first cycle ends, the next one starts
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7, 0, 1, 2, 3}));
}

TEST_F(PlayerAnimationTest, AStopEarlyInACycleLetsTheCycleRunOnUntilItsEnd) {
    hold(Key::left);
    frames(3);
    release(Key::left);
    seconds(0.45f);
    // The standing frame came at 0.33 s; the cycle's later frames still replace it while it runs.
    EXPECT_GE(shownFrame(), 4);
    EXPECT_LE(shownFrame(), 7);
}

TEST_F(PlayerAnimationTest, ClimbCyclesOverlapAndEachEndsWithAFootstep) {
    PlayerAnimation::instance->climb();
    seconds(0.22f);
    PlayerAnimation::instance->climb();  // the first still runs
    seconds(1);
    EXPECT_EQ(plays("footstep"), 2);
}

TEST_F(PlayerAnimationTest, ANewSpriteListReplacesItsPositionsAndShowsTheLeftStandingFrame) {
    auto& list = PlayerAnimation::instance->animationSprite;
    std::vector<engine::Sprite> cloth(list.rbegin(), list.rend());  // 24 frames, reversed
    PlayerAnimation::instance->setAnimationSprite(cloth);
    EXPECT_EQ(list.size(), 24u);
    seconds(0.35f);
    EXPECT_TRUE(object("Player").getComponent<engine::SpriteRenderer>()->sprite == cloth[22]);
}

TEST_F(PlayerAnimationTest, FlipSetsTheScaleSignAndLogsEveryCall) {
    auto& player = object("Player");
    PlayerFlip::instance->flipPlayer(PlayerFlip::flipDirection::left, &player);
    EXPECT_EQ(player.localScale(), (engine::Vec3{-1.8f, 1.8f, 1.8f}));
    PlayerFlip::instance->flipPlayer(PlayerFlip::flipDirection::right, &player);
    EXPECT_EQ(player.localScale(), (engine::Vec3{1.8f, 1.8f, 1.8f}));
    PlayerFlip::instance->flipPlayer(static_cast<PlayerFlip::flipDirection>(7), &player);
    EXPECT_EQ(player.localScale(), (engine::Vec3{1.8f, 1.8f, 1.8f}));
    EXPECT_EQ(logCount("flip player"), 3);
}

}  // namespace

namespace {

// The player drawn in three layers: every frame is the same index in the body, clothes and hair
// lists, and the walk's mirroring turns all three.
class LayeredPlayerAnimationTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("player_layers.json");
        seconds(1);
    }
    engine::SpriteRenderer& layer(const char* name) { return *object(name).getComponent<engine::SpriteRenderer>(); }
    // The index shown by each layer, -1 when it shows no frame of its list.
    std::vector<int> shownIndices() {
        const PlayerAnimation& a = *PlayerAnimation::instance;
        std::vector<int> out;
        for (auto [name, list] :
             {std::pair{"PlayerBody", &a.bodyAnimationSprite}, std::pair{"PlayerClothes", &a.animationSprite},
              std::pair{"PlayerHair", &a.hairAnimationSprite}}) {
            const auto it = std::find(list->begin(), list->end(), layer(name).sprite);
            out.push_back(it == list->end() ? -1 : static_cast<int>(it - list->begin()));
        }
        return out;
    }
};

TEST_F(LayeredPlayerAnimationTest, WalkingAndClimbingShowTheSameFrameOnEveryLayerAndMirrorThemAll) {
    struct Case {
        const char* what;
        Key key;
        int first;
        int last;
        bool mirrored;
    };
    for (Case c : {Case{"left", Key::left, 0, 7, false}, Case{"right", Key::right, 8, 14, true}}) {
        SCOPED_TRACE(c.what);
        hold(c.key);
        std::vector<int> seen;
        for (int f = 0; f < 40; ++f) {
            frames(1);
            const std::vector<int> shown = shownIndices();
            ASSERT_EQ(shown[0], shown[1]);
            ASSERT_EQ(shown[2], shown[1]);
            if (seen.empty() || seen.back() != shown[1]) seen.push_back(shown[1]);
            for (const char* name : {"PlayerBody", "PlayerClothes", "PlayerHair"})
                ASSERT_EQ(layer(name).flipX, c.mirrored) << name;
        }
        EXPECT_EQ(seen.front(), c.first);
        EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), c.last);
        release(c.key);
        seconds(1.5f);
        EXPECT_EQ(shownIndices(), (std::vector<int>(3, c.mirrored ? 23 : 22))) << "the standing frame on every layer";
    }
    PlayerAnimation::instance->climb();
    frames(1);
    EXPECT_EQ(shownIndices(), (std::vector<int>(3, 16)));
}

TEST_F(LayeredPlayerAnimationTest, TheGendersBodyAndHairFramesReplaceTheLayersLists) {
    PlayerAnimation& a = *PlayerAnimation::instance;
    std::vector<engine::Sprite> body(a.hairAnimationSprite.rbegin(), a.hairAnimationSprite.rend());
    std::vector<engine::Sprite> hair(a.bodyAnimationSprite.begin(), a.bodyAnimationSprite.begin() + 24);
    a.setLayerSprites(body, hair);
    a.setAnimationSprite(std::vector<engine::Sprite>(a.animationSprite));
    seconds(0.4f);
    EXPECT_TRUE(layer("PlayerBody").sprite == body[22]);
    EXPECT_TRUE(layer("PlayerHair").sprite == hair[22]);
}

}  // namespace
