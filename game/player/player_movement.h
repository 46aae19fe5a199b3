#pragma once
// The level's per-frame driver of the player: keyboard and on-screen buttons side by side walk,
// jump and climb the player, and a stop asks the animation for the standing frame.
// It sits on an object of its own, which the balloon flight switches off.
#include "engine/core/instance.h"
#include "engine/core/ref.h"

class PlayerMovement : public engine::Instance<PlayerMovement> {
public:
    enum class characterMovementStatus { stop = 0, left = 1, right = 2, climb = 3 };

    float speed = 5;      // local units a second
    float jumpSpeed = 0;  // kept for the designer; nothing reads it
    int jumpRate = 0;     // upward force of a jump
    int climRate = 0;     // steps of one climb, one unit each
    bool climbStatus = false;
    characterMovementStatus movementStatus = characterMovementStatus::stop;

    // Freezes (true) or releases the whole frame update; the panel status event calls it.
    static void characterMovementControl(bool status);

    void leftButtonDown();
    void leftButtonUp();
    void rightButtonDown();
    void rightButtonUp();
    // Lets go of a walk button still held: its finger's release never reaches a hidden button.
    void releaseWalkButtons();
    void jumpButton();
    void climbButton();

    // Called when the behaviour is created: finds the player and hands it on.
    void awake() override;
    // First frame: hands the player to the level flow (LevelEvents::playerReady).
    void start() override;
    // Every frame: the eight input steps, each tested afresh.
    void update() override;

    // Program-start values of the statics, for tests.
    static void resetStatics();
    static bool frozen() { return characterStop; }

private:
    void leftWalk();
    void rightWalk();
    void jump();
    void stopCharacter(bool status);
    void characterStatus(characterMovementStatus status);
    engine::Routine _climb();
    void parentUnderMaps(engine::GameObject& object);

    // Static, so it outlives the scene: the reference reads null once the player is gone.
    static inline engine::ObjectRef player;
    bool flipControl = true;  // facing right
    bool leftButtonPressControl = false;
    bool rightButtonPressControl = false;
    // Statics outlive the scene: a reload keeps the freeze and the pending stop.
    static inline bool characterStop = false;
    static inline bool characterWalkStop = true;
    characterMovementStatus status = characterMovementStatus::stop;  // kept for the designer
};
