// Walking, jumping, climbing and freezing the player in a small level with real physics.
#include "game/player/player_movement.h"

#include <cmath>

#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/level/ui_manager_level_scene.h"
#include "game/player/player_trigger.h"
#include "game/player/trigger_objects.h"
#include "game_test.h"

using engine::Key;
using Status = PlayerMovement::characterMovementStatus;

namespace {

class PlayerMovementTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        load("player_world.json");
        seconds(1);  // settle on the ground
        // The landing may log or play sounds; clearing both lets the tests count only what they
        // cause themselves.
        logs->clear();
        clearSounds();
    }
    // These helpers look the object up on each call instead of keeping a reference, so they stay
    // right after a test loads the scene again.
    engine::GameObject& player() { return object("Player"); }
    PlayerMovement& movement() { return *PlayerMovement::instance; }
    // Facing is the sign of the x scale, while mirrored() reads the renderer's separate flipX
    // flag. Walking right gives a positive scale with flipX set, walking left the reverse of both.
    bool facingRight() { return player().localScale().x > 0; }
    bool mirrored() { return player().getComponent<engine::SpriteRenderer>()->flipX; }
    engine::Rigidbody2D& body() { return *player().getComponent<engine::Rigidbody2D>(); }
    void placePlayer(float x, float y) {
        player().setPosition({x, y, 0});
        // The second lets the player land and the ground and stair triggers take effect before the
        // test acts.
        seconds(1);
    }
};

TEST_F(PlayerMovementTest, StandingOnGroundAllowsAJump) {
    EXPECT_NEAR(player().position().y, -1.848f, 0.05f);  // feet on the ground's top at -3
    EXPECT_TRUE(PlayerTrigger::instance->getJumpStatus());
    EXPECT_EQ(movement().movementStatus, Status::stop);
}

TEST_F(PlayerMovementTest, WalkingRightMovesAtSpeedAndFacesRight) {
    float x0 = player().position().x;
    hold(Key::right);
    seconds(1);
    EXPECT_NEAR(player().position().x - x0, 5.0f, 0.1f);
    EXPECT_EQ(movement().movementStatus, Status::right);
    EXPECT_TRUE(facingRight());
    EXPECT_TRUE(mirrored());
    EXPECT_EQ(logCount("flip player"), 0);  // it faced right already
}

TEST_F(PlayerMovementTest, WalkingLeftFlipsOnceAndBackAgain) {
    float x0 = player().position().x;
    hold(Key::left);
    seconds(1);
    EXPECT_NEAR(x0 - player().position().x, 5.0f, 0.1f);
    EXPECT_EQ(movement().movementStatus, Status::left);
    EXPECT_FALSE(facingRight());
    EXPECT_NEAR(player().localScale().x, -1.8f, 1e-6f);
    EXPECT_FALSE(mirrored());
    EXPECT_EQ(logCount("flip player"), 1);

    release(Key::left);
    hold(Key::right);
    seconds(0.5f);
    EXPECT_TRUE(facingRight());
    EXPECT_NEAR(player().localScale().x, 1.8f, 1e-6f);
    EXPECT_EQ(logCount("flip player"), 2);
}

TEST_F(PlayerMovementTest, BothArrowsCancelOutAndEndFacingRight) {
    float x0 = player().position().x;
    hold(Key::left);
    hold(Key::right);
    seconds(1);
    EXPECT_NEAR(player().position().x, x0, 0.01f);
    EXPECT_EQ(movement().movementStatus, Status::right);
    EXPECT_TRUE(facingRight());
    // One second is 60 frames, and each flips twice: 60 x 2 = 120. The right arrow is handled
    // last, which is why the player ends facing right.
    EXPECT_EQ(logCount("flip player"), 120);  // left then right again, every frame
}

TEST_F(PlayerMovementTest, KeyAndButtonTogetherWalkAtDoubleSpeed) {
    float x0 = player().position().x;
    hold(Key::right);
    // The button sets a flag of its own, and flag and key each add a step: 5 + 5 = 10 units in the
    // second.
    movement().rightButtonDown();
    seconds(1);
    EXPECT_NEAR(player().position().x - x0, 10.0f, 0.2f);
}

TEST_F(PlayerMovementTest, JumpClearsTheRaisedPlatformAndLandsOnIt) {
    // The platform spans x 12..16 with its top 2.5 units above the ground.
    placePlayer(10, -1.8f);
    hold(Key::right);
    tap(Key::space);
    // 30 frames are 0.5 s, so at 5 units a second the player gets from x = 10 to about 12.5, just
    // over the platform's edge. The standing height there is the ground's plus the platform's:
    // -1.848 + 2.5 = 0.652.
    frames(30);
    release(Key::right);
    seconds(1.5f);
    float x = player().position().x;
    EXPECT_GT(x, 12.3f);
    EXPECT_LT(x, 15.7f);
    EXPECT_NEAR(player().position().y, 0.652f, 0.05f);  // standing on the platform
    EXPECT_EQ(plays("jump"), 1);
    EXPECT_TRUE(PlayerTrigger::instance->getJumpStatus());
}

TEST_F(PlayerMovementTest, AJumpClearsTheJumpStatusUntilTheGroundIsTouchedAgain) {
    tap(Key::space);
    // The status is cleared by losing the ground, not by the key itself, so the jump gets two
    // frames to lift off.
    frames(2);
    EXPECT_FALSE(PlayerTrigger::instance->getJumpStatus());
    float peak = player().position().y;
    for (int i = 0; i < 40; ++i) {
        frames(1);
        // The peak falls on no fixed frame, so the height is sampled after each one.
        peak = std::max(peak, player().position().y);
    }
    EXPECT_GT(peak - -1.848f, 3.0f);  // a jump of about 3.7 units
    tap(Key::space);                  // in the air, after the ground was left: nothing
    seconds(1.5f);
    EXPECT_EQ(plays("jump"), 1);
    EXPECT_TRUE(PlayerTrigger::instance->getJumpStatus());
}

TEST_F(PlayerMovementTest, WalkingOffALedgeKeepsOneJumpForTheAir) {
    placePlayer(38, -1.8f);
    hold(Key::right);
    // 0.8 s at 5 units a second leads from 38 to about 42; the ledge is passed after 0.4 s and the
    // rest is falling. Walking off does not clear the jump status, only a jump does.
    seconds(0.8f);  // past the ledge at x = 40, falling
    release(Key::right);
    EXPECT_LT(player().position().y, -2.5f);
    EXPECT_TRUE(PlayerTrigger::instance->getJumpStatus());
    clearSounds();
    tap(Key::space);
    frames(2);
    EXPECT_EQ(plays("jump"), 1);
    // An upward speed shows that the jump overcame the fall instead of merely playing its sound.
    EXPECT_GT(body().velocity().y, 0);
    tap(Key::space);  // the second one finds the status cleared
    frames(2);
    EXPECT_EQ(plays("jump"), 1);
}

TEST_F(PlayerMovementTest, TheStairShowsTheClimbButtonAndAClimbRaisesStepByStep) {
    auto& button = object("ClimbButton");
    placePlayer(-12, -1.8f);
    EXPECT_TRUE(TriggerObjects::instance->getClimbState());
    EXPECT_TRUE(button.getComponent<engine::Button>()->enabled);

    tap(Key::space);  // no keyboard jump inside a stair area
    frames(3);
    EXPECT_EQ(plays("jump"), 0);

    float y0 = player().position().y;
    tap(Key::up);
    frames(1);
    EXPECT_TRUE(movement().climbStatus);
    // With gravity off the player hangs at its height between steps instead of sliding down.
    EXPECT_EQ(body().gravityScale, 0);
    // Three steps of 0.22 s, each ending in the first frame at or after its time (14 frames).
    std::vector<int> stepFrames;
    // A step takes 0.22 x 60 = 13.2 frames, rounded up to 14, and the next wait starts from there,
    // hence 14, 28 and 42. Counting starts after the frame that began the climb.
    float last = y0, top = y0;
    for (int f = 1; f <= 42; ++f) {
        frames(1);
        float y = player().position().y;
        // A step lifts the player by a whole unit, so half a unit tells it from small movements.
        if (y > last + 0.5f) stepFrames.push_back(f);
        last = y;
        top = std::max(top, y);
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{14, 28, 42}));
    // The highest point is compared, not the last one, because gravity is back on once the third
    // step ends.
    EXPECT_NEAR(top, y0 + 3, 0.02f);
    EXPECT_FALSE(movement().climbStatus);
    EXPECT_EQ(body().gravityScale, 5.5f);
    EXPECT_TRUE(PlayerTrigger::instance->getJumpStatus());
}

TEST_F(PlayerMovementTest, LeavingTheStairHidesTheClimbButton) {
    placePlayer(-12, -1.8f);
    hold(Key::right);
    // 0.6 s at 5 units a second takes the player from -12 to about -9, out of the stair area.
    seconds(0.6f);
    EXPECT_FALSE(TriggerObjects::instance->getClimbState());
    auto& button = object("ClimbButton");
    EXPECT_FALSE(button.getComponent<engine::Button>()->enabled);
    EXPECT_FALSE(button.getComponent<engine::UiImage>()->enabled);
    // Hiding switches off the button and its image but leaves the object itself active.
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(PlayerMovementTest, UpOutsideAStairDoesNothing) {
    float y0 = player().position().y;
    tap(Key::up);
    seconds(1);
    EXPECT_FALSE(movement().climbStatus);
    EXPECT_NEAR(player().position().y, y0, 0.01f);
}

TEST_F(PlayerMovementTest, AClimbOfNoStepsRestoresGravityAtOnce) {
    // climRate is the number of steps in a climb. With none, climbButton() must have finished
    // before it returns: no frame runs before the two checks below.
    movement().climRate = 0;
    float y0 = player().position().y;
    movement().climbButton();
    EXPECT_FALSE(movement().climbStatus);
    EXPECT_EQ(body().gravityScale, 5.5f);
    seconds(0.5f);
    EXPECT_NEAR(player().position().y, y0, 0.01f);
}

TEST_F(PlayerMovementTest, TheFreezeStopsTheFrameUpdateButNotTheButtons) {
    PlayerMovement::characterMovementControl(true);
    EXPECT_EQ(logCount("character status True"), 1);
    float x0 = player().position().x;
    hold(Key::right);
    tap(Key::space);
    seconds(0.5f);
    EXPECT_NEAR(player().position().x, x0, 0.01f);
    EXPECT_EQ(plays("jump"), 0);
    // The stop handling is part of the frame update, so it is frozen along with walking and the
    // keyboard jump.
    EXPECT_EQ(logCount("stop character"), 0);

    release(Key::right);
    movement().rightButtonDown();  // the flag still changes while frozen
    movement().jumpButton();       // and the jump button still jumps
    EXPECT_EQ(plays("jump"), 1);
    // Long enough for the jump to land. The button flag is set all this time, yet x must not
    // change until the freeze ends.
    seconds(1.5f);
    EXPECT_NEAR(player().position().x, x0, 0.01f);

    PlayerMovement::characterMovementControl(false);
    EXPECT_EQ(logCount("character status False"), 1);
    seconds(0.5f);  // walking resumes at once while the button is held
    // The flag set during the freeze walks the player 0.5 s x 5 = 2.5 units, with no new press.
    EXPECT_NEAR(player().position().x - x0, 2.5f, 0.1f);
}

TEST_F(PlayerMovementTest, TheStopIsHandledOnceAfterWalkingRight) {
    hold(Key::right);
    seconds(0.3f);
    release(Key::right);
    // The player idles for some 120 frames here, and the stop must still be logged once, not in
    // each of them.
    seconds(2);
    EXPECT_EQ(logCount("stop character"), 1);
    EXPECT_EQ(logCount("right"), 1);
    EXPECT_EQ(logCount("left"), 0);
}

TEST_F(PlayerMovementTest, ReleasingAWalkButtonAsksForTheStandingFrameAtOnce) {
    engine::input().pointerDown({100, 600});  // the finger on the button counts as held
    movement().leftButtonDown();
    frames(3);
    EXPECT_EQ(logCount("left"), 0);
    engine::input().pointerUp({100, 600});
    movement().leftButtonUp();
    // No frame runs after leftButtonUp(), so this log can only come from the button call itself.
    EXPECT_EQ(logCount("left"), 1);
}

TEST_F(PlayerMovementTest, EveryWalkStepHidesTheSpeechCloud) {
    auto& cloud = object("SpeakCloud");
    // Checked first, so the cloud's absence below is known to come from the walk step.
    EXPECT_TRUE(cloud.activeSelf());
    hold(Key::left);
    frames(1);
    EXPECT_FALSE(cloud.activeSelf());
}

TEST_F(PlayerMovementTest, TheFreezeOutlivesASceneReload) {
    PlayerMovement::characterMovementControl(true);
    // The load brings a new player and movement component, but the freeze is set through the
    // class, not an instance, and so carries over.
    load("player_world.json");
    seconds(1);
    float x0 = player().position().x;
    hold(Key::right);
    seconds(0.5f);
    EXPECT_NEAR(player().position().x, x0, 0.01f);
    EXPECT_TRUE(PlayerMovement::frozen());
}

}  // namespace
