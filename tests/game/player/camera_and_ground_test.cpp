// The camera follows the player; movable grounds go back to their first-frame pose.
#include <functional>

#include "engine/core/errors.h"
#include "engine/physics/rigidbody2d.h"
#include "game/player/camera_follow.h"
#include "game/player/gravity_ground.h"
#include "game_test.h"

namespace {

class CameraAndGroundTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("player_world.json");
        // The grounds' first-frame pose is what gets restored later, so this frame has to run
        // before a test moves a piece.
        frames(1);
    }
};

TEST_F(CameraAndGroundTest, TheCameraFollowsAcrossFullyAndAnEighthUpAndDown) {
    struct Case {
        engine::Vec3 player, camera;
    };
    // The camera takes x unchanged and an eighth of the height above 10: (26 - 10) / 8 = 2, (10 -
    // 10) / 8 = 0 and (0 - 10) / 8 = -1.25. The second case gives the player z = 3 to show that
    // the camera's z stays 0.
    for (Case c : {Case{{35, 26, 0}, {35, 2, 0}}, Case{{0, 10, 3}, {0, 0, 0}}, Case{{-4, 0, 0}, {-4, -1.25f, 0}}}) {
        auto& player = object("Player");
        player.getComponent<engine::Rigidbody2D>()->gravityScale = 0;
        player.setPosition(c.player);
        // Called directly, with no frame in between, so physics cannot move the player between
        // placing it and reading the camera.
        CameraFollow::instance->update();
        engine::Vec3 cam = position("Main Camera");
        EXPECT_NEAR(cam.x, c.camera.x, 1e-4f);
        EXPECT_NEAR(cam.y, c.camera.y, 1e-4f);
        EXPECT_EQ(cam.z, 0);
    }
}

TEST_F(CameraAndGroundTest, MovedGroundPiecesReturnToTheirFirstFramePose) {
    auto& piece = *object("GravityGround2").child(0);
    engine::Vec3 start = piece.localPosition();
    seconds(0.5f);
    // Position and rotation are both changed, since both have to come back.
    piece.setLocalPosition({3, 7, 0});
    piece.setLocalEulerAngles({0, 0, 40});
    logs->clear();
    GravityGround::instance->fixGroundTransform();
    EXPECT_NEAR(piece.localPosition().x, start.x, 1e-4f);
    EXPECT_NEAR(piece.localPosition().y, start.y, 0.05f);  // it had settled a little by the first frame
    EXPECT_NEAR(piece.localEulerAngles().z, 0, 1e-3f);
    EXPECT_EQ(logCount("fixGroundTransform"), 2);  // one line per element
}

TEST_F(CameraAndGroundTest, AnEmptyGroundListCapturesAndRestoresNothing) {
    GravityGround::instance->gravityGroundList.clear();
    GravityGround::instance->fixGroundTransform();
    EXPECT_EQ(logCount("fixGroundTransform"), 0);
}

TEST_F(CameraAndGroundTest, AGroundPieceOrHolderGoneIsANamedErrorNotACrash) {
    struct Case {
        std::function<void(engine::Scene&)> remove;
        const char* message;
    } cases[] = {
        {[](engine::Scene& s) { s.findAny("GravityGround2")->childAt(0).destroy(); },
         "object \"GravityGround2\" has no child 0 (it has 0)"},
        {[](engine::Scene& s) { s.findAny("GravityGround2")->destroy(); }, "the GameObject referred to was destroyed"},
    };
    // Each case destroys part of the world, so the next one needs a fresh load.
    for (auto& c : cases) {
        load("player_world.json");
        frames(1);
        c.remove(*scene);
        frames(1);  // what went is freed
        try {
            GravityGround::instance->fixGroundTransform();
            // Reached only when nothing was thrown. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << c.message;
        } catch (const engine::LookupError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
