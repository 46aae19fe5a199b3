#pragma once
// Keeps the main-menu screen alive: the background drifts to and fro, the play button pulses, the
// gender buttons show the chosen gender, the style panel's previous and next buttons are made
// clickable or not for the style panel, and the info, developer and movement-guide panels open
// and close. The movement guide (arrow keys and space) is for keyboards: phones and tablets, and
// the desktop in touch mode, never show it.
#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
}  // namespace engine

class UIManager : public engine::Instance<UIManager> {
public:
    engine::Ref<engine::Button> characterStylePreBut;
    engine::Ref<engine::Button> characterStyleNextBut;
    engine::Ref<engine::Button> girlButton;
    engine::Ref<engine::Button> boyButton;
    engine::ObjectRef playButton;
    engine::ObjectRef backGround;
    engine::ObjectRef infoPanel;
    engine::ObjectRef developerPanel;
    engine::ObjectRef movementGuidePanel;

    // The buttons stay on screen; not clickable, they show their disabled look.
    void setVisibleCharacterStylePreBut(bool state);
    void setVisibleCharacterStyleNextBut(bool state);
    // Gender buttons: true the girl, false the boy. A click, and the chosen one is marked.
    void changeGender(bool genderType);
    void infoPanelVisibility(bool visibility);
    // Tapped again and again: the eleventh tap opens the developer panel.
    void developerPanelOpen();
    void closeDeveloperPanel();

    // First frame: the stored gender marked, the drift and the pulse started, the movement guide
    // shown off phones and tablets.
    void start() override;

    static constexpr float bgSwing = -2900;

private:
    engine::Routine _moveBg();
    engine::Routine _scaleButton();
    void markGender(bool girl);

    float bgMoveValue = 0;
    bool moveControl = false;  // true while drifting towards bgSwing
    int developerCount = 0;
};
