#include "game/player/player_movement.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/statics.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/level_events.h"
#include "game/core/sound_manager.h"
#include "game/player/camera_follow.h"
#include "game/player/player_animation.h"
#include "game/player/player_flip.h"
#include "game/player/player_trigger.h"
#include "game/player/trigger_objects.h"

using engine::Key;
using Status = PlayerMovement::characterMovementStatus;

namespace {
const bool registered = engine::registerComponent<PlayerMovement>("PlayerMovement", [](auto& t) {
    t.field("speed", &PlayerMovement::speed, engine::Range::between(0, 100));
    t.field("jumpSpeed", &PlayerMovement::jumpSpeed);
    t.field("jumpRate", &PlayerMovement::jumpRate, engine::Range::between(0, 100000));
    t.field("climRate", &PlayerMovement::climRate, engine::Range::between(0, 100));
    t.method("leftButtonDown", &PlayerMovement::leftButtonDown);
    t.method("leftButtonUp", &PlayerMovement::leftButtonUp);
    t.method("rightButtonDown", &PlayerMovement::rightButtonDown);
    t.method("rightButtonUp", &PlayerMovement::rightButtonUp);
    t.method("jumpButton", &PlayerMovement::jumpButton);
    t.method("climbButton", &PlayerMovement::climbButton);
});
const engine::StaticReset reset{[] { PlayerMovement::resetStatics(); }};
constexpr float playGravity = 5.5f;
}  // namespace

// Repeats the header's initial values, so a new static has to be added here too or its value
// carries over past a reset.
void PlayerMovement::resetStatics() {
    player = nullptr;
    characterStop = false;
    characterWalkStop = true;
}

// Only update reads this flag. The button handlers go on recording presses and releases during a
// freeze, so a button still held when it ends walks at once.
void PlayerMovement::characterMovementControl(bool status) {
    engine::log(std::string("character status ") + (status ? "True" : "False"));
    characterStop = status;
}

void PlayerMovement::awake() {
    player = scene().find("Player");
    CameraFollow::instance->setPlayer(player);
    PlayerAnimation::instance->setPlayer(player);
}

void PlayerMovement::start() { LevelEvents::playerReady.invoke(player); }

void PlayerMovement::update() {
    const engine::Input& in = engine::input();
    if (characterStop) return;
    // Left is handled before right: with both held the two steps cancel out and movementStatus
    // ends as right.
    if (in.getKey(Key::left)) leftWalk();
    if (in.getKey(Key::right)) rightWalk();
    if (in.getKeyDown(Key::space) && PlayerTrigger::instance->getJumpStatus() &&
        !TriggerObjects::instance->getClimbState())
        jump();
    if (leftButtonPressControl) leftWalk();
    if (rightButtonPressControl) rightWalk();
    // The climbStatus test keeps a held climb from being started twice; two routines would add up
    // their steps, and the first to finish would switch gravity back on under the other.
    if (in.getKeyDown(Key::up) && TriggerObjects::instance->getClimbState() && !climbStatus) climbButton();
    if (!in.anyKey() && !climbStatus) stopCharacter(characterWalkStop);
}

// With no "Maps" object in the scene the parent stays as it is.
void PlayerMovement::parentUnderMaps(engine::GameObject& object) {
    if (engine::GameObject* maps = scene().find("Maps")) object.setParent(maps);
}

void PlayerMovement::leftWalk() {
    LevelEvents::playerWalked.invoke();
    characterWalkStop = true;
    parentUnderMaps(gameObject());
    movementStatus = Status::left;
    if (flipControl) {
        PlayerFlip::instance->flipPlayer(PlayerFlip::flipDirection::left, player);
        flipControl = false;
    }
    PlayerAnimation::instance->leftWalk();
    engine::Vec3 p = player->localPosition();
    player->setLocalPosition({p.x - speed * engine::frameTime(), p.y, 0});
}

void PlayerMovement::rightWalk() {
    LevelEvents::playerWalked.invoke();
    characterWalkStop = true;
    parentUnderMaps(gameObject());
    movementStatus = Status::right;
    if (!flipControl) {
        PlayerFlip::instance->flipPlayer(PlayerFlip::flipDirection::right, player);
        flipControl = true;
    }
    engine::Vec3 p = player->localPosition();
    player->setLocalPosition({p.x + speed * engine::frameTime(), p.y, 0});
    PlayerAnimation::instance->rightWalk();
}

void PlayerMovement::jump() {
    SoundManager::instance->playSound(5, false);
    PlayerAnimation::instance->jumpAnimation();
    PlayerTrigger::instance->setJumpStatus(false);
    if (auto* body = player->getComponent<engine::Rigidbody2D>()) body->addForce({0, static_cast<float>(jumpRate)});
    // Leaves a moving ground that had carried the player.
    parentUnderMaps(*player);
}

void PlayerMovement::leftButtonDown() { leftButtonPressControl = true; }

void PlayerMovement::leftButtonUp() {
    leftButtonPressControl = false;
    characterStatus(movementStatus);
}

void PlayerMovement::rightButtonDown() { rightButtonPressControl = true; }

void PlayerMovement::rightButtonUp() {
    rightButtonPressControl = false;
    characterStatus(movementStatus);
}

void PlayerMovement::releaseWalkButtons() {
    if (leftButtonPressControl) leftButtonUp();
    if (rightButtonPressControl) rightButtonUp();
}

void PlayerMovement::jumpButton() {
    if (PlayerTrigger::instance->getJumpStatus()) jump();
}

void PlayerMovement::climbButton() {
    // Without gravity the body does not sink between the steps; _climb puts it back at its end.
    if (auto* body = player->getComponent<engine::Rigidbody2D>()) body->gravityScale = 0;
    startRoutine(_climb());
}

// Each step shows the animation, waits 0.22 s and then lifts the player one unit, so climRate 5
// means 5 units in about 1.1 s. With climRate 0 the loop is skipped and gravity returns at once.
engine::Routine PlayerMovement::_climb() {
    climbStatus = true;
    for (int i = 0; i < climRate; ++i) {
        // Repeated at every step because a ground contact during the climb sets the status again.
        PlayerTrigger::instance->setJumpStatus(false);
        PlayerAnimation::instance->climb();
        co_await wait(0.22f);
        engine::Vec3 p = player->localPosition();
        player->setLocalPosition({p.x, p.y + 1, 0});
    }
    climbStatus = false;
    // Arms the idle stop, so the first frame without a key leaves the climbing picture.
    characterWalkStop = true;
    if (auto* body = player->getComponent<engine::Rigidbody2D>()) body->gravityScale = playGravity;
    // Allows a jump from the top even before any ground has been touched.
    PlayerTrigger::instance->setJumpStatus(true);
}

void PlayerMovement::stopCharacter(bool status) {
    if (!status) return;
    engine::log("stop character");
    characterStatus(movementStatus);
    // Disarmed until the next walk or climb, otherwise every idle frame would start another
    // animation routine.
    characterWalkStop = false;
}

void PlayerMovement::characterStatus(characterMovementStatus s) {
    switch (s) {
        case Status::right:
            engine::log("right");
            startRoutine(PlayerAnimation::instance->setCharacterDirection(23));
            break;
        case Status::left:
            engine::log("left");
            startRoutine(PlayerAnimation::instance->setCharacterDirection(22));
            break;
        case Status::stop:
        case Status::climb:
            break;
    }
}
