#pragma once
// The settings, on the main menu and in the level's pause panel: sound effects and music on or
// off and how loud, fullscreen, the on-screen controls (automatic, always, never) with their
// size, reading the questions aloud and the easy game. "Soruları sesli oku" never chosen reads
// aloud by level (levels 1 and 2): the switch then shows what the level chosen now gets, and
// turning it over stores a choice of its own (1 or 0) that holds at every level. Every change goes to the settings
// store at once, under the keys of preferences.h, so it holds from the next frame on and in every later run; the panel
// shows what is stored each frame, so a change made elsewhere (F11) is shown too. Every field is optional: the pause
// panel carries only the two sound switches.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

namespace engine {
class Toggle;
class UiText;
}  // namespace engine

class SettingsPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> effectsToggle;
    engine::Ref<engine::Toggle> musicToggle;
    engine::Ref<engine::Toggle> fullscreenToggle;
    engine::Ref<engine::Toggle> readAloudToggle;
    engine::Ref<engine::Toggle> easyGameToggle;
    engine::Ref<engine::UiText> effectsVolumeText;  // "%80"
    engine::Ref<engine::UiText> musicVolumeText;
    // The marks of the choices, in the order of the stored values (0, 1, 2): the chosen one shows.
    std::vector<engine::ObjectRef> touchControlsMarks;
    std::vector<engine::ObjectRef> touchSizeMarks;

    static constexpr int volumeStep = 10;

    void setEffectsOn(bool on);
    void setMusicOn(bool on);
    void setFullscreen(bool on);
    void setReadAloud(bool on);
    void setEasyGame(bool on);
    void effectsVolumeUp() { changeVolume(true, volumeStep); }
    void effectsVolumeDown() { changeVolume(true, -volumeStep); }
    void musicVolumeUp() { changeVolume(false, volumeStep); }
    void musicVolumeDown() { changeVolume(false, -volumeStep); }
    // 0 automatic, 1 always, 2 never.
    void setTouchControls(int choice);
    // 0 small, 1 medium, 2 large.
    void setTouchSize(int choice);

    void start() override { show(); }
    void update() override { show(); }
    // It sits in the pause panel too.
    bool runsWhilePaused() const override { return true; }

private:
    void changeVolume(bool effects, int by);
    void show();
};
