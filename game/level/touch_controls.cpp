/*
 * Turns the stored visibility and size choices into active flags and scales on the scene's control
 * objects. apply() rereads both settings on each call, so the start, a settings change and an exam
 * panel's opening or closing share one path. start() records the designed scales first, because
 * apply() resizes only buttons that have one. update() retries each frame until the panel status
 * listener is attached.
 */
#include "game/level/touch_controls.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/level_events.h"
#include "game/core/panel_status_event.h"
#include "game/core/preferences.h"
#include "game/player/player_movement.h"

namespace {
const bool registered = engine::registerComponent<TouchControls>("TouchControls", [](auto& t) {
    t.field("mobileInput", &TouchControls::mobileInput);
    t.field("climbButton", &TouchControls::climbButton);
    t.field("buttons", &TouchControls::buttons);
    t.field("touchOnly", &TouchControls::touchOnly);
    t.field("hintText", &TouchControls::hintText);
    t.field("touchHint", &TouchControls::touchHint);
    t.method("apply", &TouchControls::apply);
});

enum TouchChoice { automatic = 0, always = 1, never = 2 };
}  // namespace

bool touchControlsShown() {
    switch (engine::settings().getInt(Preferences::touchControls, Preferences::touchControlsDefault)) {
        case always:
            return true;
        case never:
            return false;
        // Automatic, and any stored number outside the enum, follows the device.
        default:
            return engine::isMobile();
    }
}

float touchControlsScale() {
    switch (engine::settings().getInt(Preferences::touchSize, Preferences::touchSizeDefault)) {
        case 0:
            return 0.75f;
        case 2:
            return 1.2f;
        default:
            return 1.0f;
    }
}

void TouchControls::awake() {
    LevelEvents::touchControlsChanged.addListener(*this, [this] { apply(); });
}

void TouchControls::start() {
    // An empty entry still gets a placeholder, keeping both lists aligned by index.
    for (auto& b : buttons) designed.push_back(b ? b->localScale() : engine::Vec3{1, 1, 1});
    apply();
    if (hintText && touchControlsShown() && !touchHint.empty()) hintText->text = touchHint;
}

void TouchControls::update() {
    if (!listening) listening = listenToPanelStatus(*this, [this](bool open) { examPanel(open); });
}

void TouchControls::examPanel(bool open) {
    // The hub raises each change more than once.
    if (open == examOpen) return;
    // Set before apply() reads it; a settings change during an exam then cannot bring mobileInput
    // back.
    examOpen = open;
    if (open && PlayerMovement::instance) PlayerMovement::instance->releaseWalkButtons();
    // The climb button's own switches (on stairs or not) stay as the hub set them.
    if (climbButton) climbButton->setActive(!open);
    apply();
}

void TouchControls::apply() {
    const bool shown = touchControlsShown();
    if (mobileInput) mobileInput->setActive(shown && !examOpen);
    for (auto& o : touchOnly)
        if (o) o->setActive(shown);
    const float k = touchControlsScale();
    // Scaling starts from the designed size, so repeated calls never compound: going from small to
    // large gives 1.2 times the design, not 0.75 * 1.2 = 0.9. Before start() the designed list is
    // empty and no button is resized.
    for (std::size_t i = 0; i < buttons.size() && i < designed.size(); ++i)
        if (buttons[i]) buttons[i]->setLocalScale(designed[i] * k);
}
