/*
 * Moves values between the settings store and the panel's controls, keeping no copy of its own.
 * The setters and changeVolume only write to the store; show, run at the start and on every
 * update, reads it back and brings switches, texts and marks into line. A click therefore needs no
 * redraw call, and a change made elsewhere appears by the same path.
 */
#include "game/menu/settings_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/io/settings_store.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_text.h"
#include "game/core/level_events.h"
#include "game/core/preferences.h"
#include "game/core/saved_state.h"

namespace {
const bool registered = engine::registerComponent<SettingsPanel>("SettingsPanel", [](auto& t) {
    t.field("effectsToggle", &SettingsPanel::effectsToggle);
    t.field("musicToggle", &SettingsPanel::musicToggle);
    t.field("fullscreenToggle", &SettingsPanel::fullscreenToggle);
    t.field("readAloudToggle", &SettingsPanel::readAloudToggle);
    t.field("easyGameToggle", &SettingsPanel::easyGameToggle);
    t.field("effectsVolumeText", &SettingsPanel::effectsVolumeText);
    t.field("musicVolumeText", &SettingsPanel::musicVolumeText);
    t.field("touchControlsMarks", &SettingsPanel::touchControlsMarks);
    t.field("touchSizeMarks", &SettingsPanel::touchSizeMarks);
    t.method("setEffectsOn", &SettingsPanel::setEffectsOn);
    t.method("setMusicOn", &SettingsPanel::setMusicOn);
    t.method("setFullscreen", &SettingsPanel::setFullscreen);
    t.method("setReadAloud", &SettingsPanel::setReadAloud);
    t.method("setEasyGame", &SettingsPanel::setEasyGame);
    t.method("effectsVolumeUp", &SettingsPanel::effectsVolumeUp);
    t.method("effectsVolumeDown", &SettingsPanel::effectsVolumeDown);
    t.method("musicVolumeUp", &SettingsPanel::musicVolumeUp);
    t.method("musicVolumeDown", &SettingsPanel::musicVolumeDown);
    t.method("setTouchControls", &SettingsPanel::setTouchControls);
    t.method("setTouchSize", &SettingsPanel::setTouchSize);
});

// Bounds both touch settings: 0, 1 and 2 are accepted.
constexpr int choices = 3;

int stored(const char* key, int fallback) { return engine::settings().getInt(key, fallback); }

// Turkish puts the percent sign first.
std::string percent(int v) { return "%" + std::to_string(v); }

// Exactly the mark at the chosen position is active. Null entries are skipped, and a stored value
// outside the list, such as 5, leaves every mark off.
void mark(const std::vector<engine::ObjectRef>& marks, int chosen) {
    for (std::size_t i = 0; i < marks.size(); ++i)
        if (marks[i]) marks[i]->setActive(static_cast<int>(i) == chosen);
}

// Set without notifying, so that showing a value is not taken for a click. For reading aloud, a
// notification would turn the answer worked out from the level into a stored choice.
void showSwitch(const engine::Ref<engine::Toggle>& t, bool on) {
    if (t && t->isOn() != on) t->setIsOnWithoutNotify(on);
}
}  // namespace

void SettingsPanel::setEffectsOn(bool on) { engine::settings().setInt(Preferences::effectsOn, on ? 1 : 0); }

void SettingsPanel::setMusicOn(bool on) { engine::settings().setInt(Preferences::musicOn, on ? 1 : 0); }

void SettingsPanel::setFullscreen(bool on) { engine::settings().setInt(Preferences::fullscreen, on ? 1 : 0); }

// Either value, 0 included, counts as a choice from now on and replaces the answer by level.
void SettingsPanel::setReadAloud(bool on) { engine::settings().setInt(Preferences::readAloud, on ? 1 : 0); }

void SettingsPanel::setEasyGame(bool on) { engine::settings().setInt(Preferences::easyGame, on ? 1 : 0); }

void SettingsPanel::changeVolume(bool effects, int by) {
    const char* key = effects ? Preferences::effectsVolume : Preferences::musicVolume;
    // The fallback is the default that show uses, so the first press moves on from the number on
    // screen.
    const int now = stored(key, effects ? Preferences::effectsVolumeDefault : Preferences::musicVolumeDefault);
    // A stored value off the steps (edited by hand) comes back onto them.
    const int next = std::clamp((std::clamp(now, 0, 100) + by + volumeStep / 2) / volumeStep * volumeStep, 0, 100);
    // Adding half a step before the division rounds to the nearest ten: 80 up gives 95 / 10 * 10 =
    // 90, and 83 down gives 78 / 10 * 10 = 70. The comparison is with the unclamped stored value,
    // so 100 pressed up writes nothing, while a stored 140 is rewritten as 100.
    if (next != now) engine::settings().setInt(key, next);
}

void SettingsPanel::setTouchControls(int choice) {
    // A choice out of range is dropped whole: nothing is stored and no event is sent.
    if (choice < 0 || choice >= choices) return;
    engine::settings().setInt(Preferences::touchControls, choice);
    // Sent after the store is written, so a listener that reads the setting gets the new choice.
    LevelEvents::touchControlsChanged.invoke();
}

void SettingsPanel::setTouchSize(int choice) {
    if (choice < 0 || choice >= choices) return;
    engine::settings().setInt(Preferences::touchSize, choice);
    // Size shares the event of setTouchControls, so a listener cannot tell from it which of the
    // two changed.
    LevelEvents::touchControlsChanged.invoke();
}

void SettingsPanel::show() {
    showSwitch(effectsToggle, stored(Preferences::effectsOn, Preferences::effectsOnDefault) != 0);
    showSwitch(musicToggle, stored(Preferences::musicOn, Preferences::musicOnDefault) != 0);
    showSwitch(fullscreenToggle, stored(Preferences::fullscreen, Preferences::fullscreenDefault) != 0);
    // No level chosen yet: the game starts at the first.
    const int level = std::max(stored(SavedState::level, 1), 1);
    // Unlike the other switches this one is not a plain test against 0: readsAloudAt weighs the
    // stored value together with the level.
    showSwitch(readAloudToggle,
               Preferences::readsAloudAt(stored(Preferences::readAloud, Preferences::readAloudDefault), level));
    showSwitch(easyGameToggle, stored(Preferences::easyGame, Preferences::easyGameDefault) != 0);
    const std::string effects =
        percent(std::clamp(stored(Preferences::effectsVolume, Preferences::effectsVolumeDefault), 0, 100));
    const std::string music =
        percent(std::clamp(stored(Preferences::musicVolume, Preferences::musicVolumeDefault), 0, 100));
    // This runs every frame, so the text is assigned only when it differs.
    if (effectsVolumeText && effectsVolumeText->text != effects) effectsVolumeText->text = effects;
    if (musicVolumeText && musicVolumeText->text != music) musicVolumeText->text = music;
    mark(touchControlsMarks, stored(Preferences::touchControls, Preferences::touchControlsDefault));
    mark(touchSizeMarks, stored(Preferences::touchSize, Preferences::touchSizeDefault));
}
