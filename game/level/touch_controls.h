#pragma once
// The on-screen controls as the player set them up: shown automatically on phones and tablets
// (and the desktop in touch mode), always, or never, and drawn small, medium or large. Sizes
// scale each button about its own centre, so the layout's corners stay where the thumbs are.
// With the buttons shown, the speech cloud's first hint describes them instead of the keys.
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
    std::vector<engine::ObjectRef> buttons;    // every on-screen button the size applies to
    std::vector<engine::ObjectRef> touchOnly;  // shown with the on-screen controls (the pause button)
    engine::Ref<engine::UiText> hintText;      // the speech cloud's hint
    std::string touchHint;                     // its text for the on-screen controls

    // On creation: it hears of the settings panel's changes.
    void awake() override;
    // First frame, after the level's panels have set themselves up.
    void start() override;
    // Applies the stored choice now (the settings panel changed it).
    void apply();

private:
    std::vector<engine::Vec3> designed;  // each button's scale as the scene made it
};
