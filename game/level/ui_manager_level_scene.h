#pragma once
// The level scene's user-interface hub: its panels, the touch controls and the climb button.
#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}  // namespace engine

class UIManagerLevelScene : public engine::Instance<UIManagerLevelScene> {
public:
    engine::Ref<engine::Button> climButton;
    engine::ObjectRef mobileInput;      // the on-screen movement buttons
    engine::ObjectRef speakCloudPanel;  // visible until the player first walks

    // Shows and enables the climb button, or hides and disables it; its object stays active.
    void climbButtonVisibility(bool visibility);
    void dissableCloudSpeakPanel();

    // First frame: the touch controls are shown only on phones and tablets.
    void start() override;
};
