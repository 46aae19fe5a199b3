// Flat sprites under rotations about x and y: the star of the level is tipped edge-on and spun.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "render_fixture.h"
#include "ui/fake_renderer.h"

using namespace engine;
using namespace render_test;

namespace {

// Sets its object's rotation outright every frame to (90, 0, r), r growing by one degree.
struct Spinner : Behaviour {
    float rotationValue = 0;
    void update() override {
        rotationValue += 1;
        gameObject().setLocalEulerAngles({90, 0, rotationValue});
    }
};

struct TiltedSprite : testing::Test {
    uitest::FakeDrawing drawing;
    Scene scene;
    SpriteRenderer* star = nullptr;

    TiltedSprite() {
        resetTime();
        scene.addSystem(std::make_unique<RenderSystem>(scene));
        scene.createObject("Main Camera").addComponent<Camera>();
        GameObject& o = scene.createObject("Star");
        star = &o.addComponent<SpriteRenderer>();
        star->sprite.image = solidImage(100, 50, 0xffff00ff);
    }
    // The star's draw call of one frame; fails when it was not drawn.
    uitest::DrawCall frame() {
        scene.frame(1 / 60.0f);
        for (auto& c : drawing.renderer.calls) {
            if (c.image == star->sprite.image) return c;
        }
        ADD_FAILURE() << "the star was not drawn";
        return {};
    }
};

TEST_F(TiltedSprite, AStarTippedEdgeOnIsSeenWholeAndSpinning) {
    star->gameObject().addComponent<Spinner>();
    // 100 x 50 picture pixels at 100 a unit, 72 screen pixels a unit.
    float lastAngle = 0;
    for (int i = 1; i <= 200; ++i) {
        uitest::DrawCall c = frame();
        ASSERT_NEAR(c.rect.w, 72, 0.01f) << "frame " << i;
        ASSERT_NEAR(c.rect.h, 36, 0.01f) << "frame " << i;
        EXPECT_FALSE(c.flipX) << "frame " << i;
        // Counter-clockwise in the world is clockwise-negative on the screen.
        float expected = -static_cast<float>(i);
        if (expected < -180) expected += 360;
        ASSERT_NEAR(std::remainder(c.angle - expected, 360.0f), 0, 0.01f) << "frame " << i << ": " << c.angle;
        if (i > 1) {
            EXPECT_NE(c.angle, lastAngle);
        }
        lastAngle = c.angle;
    }
}

TEST_F(TiltedSprite, TiltsKeepTheFullSizeAndShowTheBackMirrored) {
    struct Case {
        Vec3 euler;
        Vec3 scale;
        float angle;  // screen degrees
        bool mirrored;
    };
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 0, false},    {{0, 0, 30}, {1, 1, 1}, -30, false},  {{0, 0, 30}, {-1, 1, 1}, -30, true},
        {{60, 0, 0}, {1, 1, 1}, 0, false},   {{0, 90, 0}, {1, 1, 1}, 0, false},    {{0, 90, 40}, {1, 1, 1}, -40, false},
        {{0, 180, 0}, {1, 1, 1}, 0, true},   {{0, 180, 0}, {-1, 1, 1}, 0, false},  {{180, 0, 0}, {1, 1, 1}, 180, true},
        {{120, 0, 0}, {1, 1, 1}, 180, true}, {{90, 0, 45}, {2, 2, 1}, -45, false},
    };
    for (auto& c : cases) {
        star->gameObject().setLocalEulerAngles(c.euler);
        star->gameObject().setLocalScale(c.scale);
        uitest::DrawCall d = frame();
        std::string where =
            std::to_string(c.euler.x) + " " + std::to_string(c.euler.y) + " " + std::to_string(c.euler.z);
        EXPECT_NEAR(d.rect.w, 72 * std::fabs(c.scale.x), 0.01f) << where;
        EXPECT_NEAR(d.rect.h, 36 * std::fabs(c.scale.y), 0.01f) << where;
        // 180 and -180 are the same turn.
        EXPECT_NEAR(std::remainder(d.angle - c.angle, 360.0f), 0, 0.01f) << where << ": " << d.angle;
        EXPECT_EQ(d.flipX, c.mirrored) << where;
    }
}

TEST(TiltedSpritePixels, TheEdgeOnStarCoversItsPicturesArea) {
    HeadlessBackend sdl;
    resetTime();
    Scene scene;
    scene.addSystem(std::make_unique<RenderSystem>(scene));
    scene.createObject("Main Camera").addComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    GameObject& o = scene.createObject("Star");
    o.addComponent<SpriteRenderer>().sprite.image = solidImage(200, 50, 0xff0000ff);
    o.setLocalEulerAngles({90, 0, 0});
    scene.frame(1 / 60.0f);
    Image flat = sdl.backend.capture();
    // Two units wide, half a unit high: 144 x 36 pixels about the middle.
    EXPECT_TRUE(near(pixelAt(flat, 640 - 60, 360 + 10), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(flat, 640, 360 - 40), 0, 0, 0));
    o.setLocalEulerAngles({90, 0, 90});
    scene.frame(1 / 60.0f);
    Image upright = sdl.backend.capture();
    EXPECT_TRUE(near(pixelAt(upright, 640 + 10, 360 - 60), 255, 0, 0));
    EXPECT_TRUE(near(pixelAt(upright, 640 - 60, 360), 0, 0, 0));
}

}  // namespace
