#pragma once
// The on-screen controls as the player set them up: shown automatically on phones and tablets
// (and the desktop in touch mode), always, or never, and drawn small, medium or large. Sizes
// scale each button about its own centre, so the layout's corners stay where the thumbs are.
// With the buttons shown, the speech cloud's first hint describes them instead of the keys.
// While an exam panel is open the player stands still, so the walk, jump and climb buttons step
// aside for the panel's corners (a finger dragging a piece would hit them); the pause button
// stays, clear of the panel, since a child may pause in the middle of an exam.
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}  // namespace engine

// The stored choice of the on-screen controls: true when they are to be shown on this device.
bool touchControlsShown();
// The stored size as a factor of the buttons' designed size (small, medium, large).
float touchControlsScale();

class TouchControls : public engine::Instance<TouchControls> {
public:
    engine::ObjectRef mobileInput;             // the panel of the walk and jump buttons
    engine::ObjectRef climbButton;             // shown on stairs by the level's hub, hidden in exams
    std::vector<engine::ObjectRef> buttons;    // every on-screen button the size applies to
    std::vector<engine::ObjectRef> touchOnly;  // shown with the on-screen controls (the pause button)
    engine::Ref<engine::UiText> hintText;      // the speech cloud's hint
    std::string touchHint;                     // its text for the on-screen controls

    // On creation: it hears of the settings panel's changes.
    void awake() override;
    // First frame, after the level's panels have set themselves up.
    void start() override;
    // Until the level's hub has made its panel status event: then hears of the exams.
    void update() override;
    // Applies the stored choice now (the settings panel changed it), and an open exam's hiding.
    void apply();
    // An exam panel opened (true) or closed (false).
    void examPanel(bool open);

private:
    bool examOpen = false;
    bool listening = false;
    std::vector<engine::Vec3> designed;  // each button's scale as the scene made it
};
