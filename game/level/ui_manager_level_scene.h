#pragma once
// The level scene's user-interface hub: its panels, the touch controls and the climb button.
#include "engine/core/instance.h"

namespace engine {
class GameObject;
class Button;
}  // namespace engine

class UIManagerLevelScene : public engine::Instance<UIManagerLevelScene> {
public:
    engine::Button* climButton = nullptr;
    engine::GameObject* mobileInput = nullptr;      // the on-screen movement buttons
    engine::GameObject* speakCloudPanel = nullptr;  // visible until the player first walks

    // Shows and enables the climb button, or hides and disables it; its object stays active.
    void climbButtonVisibility(bool visibility);
    void dissableCloudSpeakPanel();

    // First frame: the touch controls are shown only on phones and tablets.
    void start() override;
};
