#pragma once
// The player's contacts, by the touched object's tag: "ground" allows a jump, "stair" a climb.
#include "engine/core/instance.h"

class PlayerTrigger : public engine::Instance<PlayerTrigger> {
public:
    void setJumpStatus(bool jumpState) { jumpStatus = jumpState; }
    bool getJumpStatus() const { return jumpStatus; }

    void onTriggerEnter(engine::Collider2D& other) override;
    // Every physics step on a ground: leaving it keeps the status, so one jump from the air stays.
    void onTriggerStay(engine::Collider2D& other) override;
    void onTriggerExit(engine::Collider2D& other) override;

private:
    bool jumpStatus = false;
};
