// A picture list shown in turn at a steady rate, on the object's own sprite renderer.
#include "engine/render/sprite_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/scene_file.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Each test gets a scene with one object that carries a sprite renderer and an animation over
// three solid pictures, red, green and blue, at 4 pictures a second. run() steps the scene and
// asks picture() after each frame which of the three the renderer holds. The tests then compare
// that list of indexes with the index worked out from the elapsed time.
struct SpriteAnimationTest : testing::Test {
    Scene scene;
    std::vector<Sprite> pictures;
    SpriteRenderer* shown = nullptr;
    SpriteAnimation* animation = nullptr;

    void SetUp() override {
        resetTime();
        for (std::uint32_t colour : {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu}) {
            Sprite s;
            s.image = render_test::solidImage(4, 4, colour);
            pictures.push_back(s);
        }
        GameObject& o = scene.createObject("Bee");
        shown = &o.addComponent<SpriteRenderer>();
        shown->sprite = pictures[0];
        // Flip and tint are set so that a test can tell if the animation replaces more than the
        // sprite.
        shown->flipX = true;
        shown->color = {1, 0.5f, 0.5f, 1};
        animation = &o.addComponent<SpriteAnimation>();
        animation->frames = pictures;
        animation->framesPerSecond = 4;
    }
    // Gives -1 for a sprite outside the list, which matches no expected index.
    int picture() const {
        for (std::size_t i = 0; i < pictures.size(); ++i)
            if (shown->sprite == pictures[i]) return static_cast<int>(i);
        return -1;
    }
    // The picture shown at the end of each frame over `seconds`, at `fps` frames a second.
    std::vector<int> run(float fps, float seconds) {
        std::vector<int> seen;
        // Adding 0.5 rounds to the nearest whole frame, so a product just under 120 still gives
        // 120 frames.
        for (int f = 0; f < static_cast<int>(seconds * fps + 0.5f); ++f) {
            scene.frame(1 / fps);
            seen.push_back(picture());
        }
        return seen;
    }
};

TEST_F(SpriteAnimationTest, ShowsThePicturesInTurnAtItsRateAndLeavesTheRestOfTheRendererAlone) {
    std::vector<int> seen = run(60, 2);
    // Frame f is recorded after f + 1 steps: f = 13 gives 14 / 15 = 0, f = 14 gives picture 1, and
    // f = 44 gives 3 % 3, back to picture 0.
    for (int f = 0; f < static_cast<int>(seen.size()); ++f)
        EXPECT_EQ(seen[f], (f + 1) / 15 % 3) << "frame " << f;  // a new picture every quarter second
    EXPECT_TRUE(shown->flipX);
    EXPECT_FLOAT_EQ(shown->color.g, 0.5f);
}

TEST_F(SpriteAnimationTest, TheRateHoldsAtAnyFrameRate) {
    // A picture lasts 7.5 frames here, so changes come at f = 7, 14 and 22. Dropping the leftover
    // time at each change would stretch every picture to 8 frames and drift.
    std::vector<int> slow = run(30, 3);
    for (int f = 0; f < static_cast<int>(slow.size()); ++f)
        EXPECT_EQ(slow[f], (f + 1) * 4 / 30 % 3) << "at " << (f + 1) / 30.0 << " s";
}

TEST_F(SpriteAnimationTest, WithNoPicturesTheRendererKeepsItsOwn) {
    animation->frames.clear();
    run(60, 1);
    EXPECT_EQ(picture(), 0);
}

TEST(SpriteAnimationFields, ARateOfNothingIsAnError) {
    resetTime();
    Scene scene;
    auto file = [](const std::string& rate) {
        return R"({"objects": [{"name": "Bee", "components": [{"type": "SpriteRenderer"},
                  {"type": "SpriteAnimation", "framesPerSecond": )" +
               rate + "}]}]}";
    };
    EXPECT_NO_THROW(loadSceneText(scene, file("8"), "scenes/bee.json"));
    // The failing load gets a fresh scene, since the first already holds a Bee.
    Scene other;
    try {
        loadSceneText(other, file("0"), "scenes/bee.json");
        FAIL() << "a rate of 0 loaded";
    } catch (const SceneFileError& e) {
        EXPECT_NE(std::string(e.what()).find("field \"framesPerSecond\""), std::string::npos) << e.what();
    }
}

}  // namespace
