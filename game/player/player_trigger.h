#pragma once
// The player's contacts: by the touched object's tag, "ground" allows a jump and "stair" a climb;
// by its name (see TriggerObject), enemies, hearts, stars, level ends and moving grounds act on
// entering. Level objects need no code of their own to be recognised.
#include "engine/core/instance.h"

// The names a designer gives level objects so that the player's contacts recognise them.
struct TriggerObject {
    static constexpr const char* enemy = "enemy";
    static constexpr const char* draganddrop = "draganddrop";
    static constexpr const char* multipleChoice = "multipleChoice";
    static constexpr const char* gapFill = "gapFill";
    static constexpr const char* levelEnd = "levelEnd";
    static constexpr const char* star = "star";
    static constexpr const char* gameOver = "gameover";
    static constexpr const char* hearth = "hearth";
    static constexpr const char* movementGround = "movementGround";
};

class PlayerTrigger : public engine::Instance<PlayerTrigger> {
public:
    void setJumpStatus(bool jumpState) { jumpStatus = jumpState; }
    bool getJumpStatus() const { return jumpStatus; }

    // On entering another trigger area: the stair step first, then the name dispatch.
    void onTriggerEnter(engine::Collider2D& other) override;
    // Every physics step on a ground: leaving it keeps the status, so one jump from the air stays.
    void onTriggerStay(engine::Collider2D& other) override;
    void onTriggerExit(engine::Collider2D& other) override;

private:
    void dispatchByName(engine::Collider2D& other);
    void takeStar(engine::Collider2D& area);
    bool jumpStatus = false;
};
