#pragma once
// The level's pause: Escape, a pad's Start, the on-screen pause button, or the window losing the
// focus stop the game under the pause panel ("Devam", the sound and music switches, "Yardım",
// "Ana Menü"); Escape or Start again, or "Devam", go on exactly where it stopped. Whatever panel
// was open (an exam's) stays open behind it. While a piece of an exam is carried by the
// keyboard, Escape only puts it back, as it always has.
//
// The panel works by pointer and by keys: the arrows (or Tab) move a focus ring over its
// controls, Enter or Space (a pad's A) presses the one under it.
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

class PauseMenu : public engine::Instance<PauseMenu> {
public:
    engine::ObjectRef pausePanel;
    engine::ObjectRef helpPanel;  // the controls guide, opened from the pause panel
    // The guide's pages: the keys, the on-screen buttons, a game pad.
    engine::ObjectRef keysHelp;
    engine::ObjectRef touchHelp;
    engine::ObjectRef padHelp;
    // The controls the keys step through, in order, while the panel (or the guide) is up.
    std::vector<engine::ObjectRef> focusList;
    std::vector<engine::ObjectRef> helpFocusList;
    engine::ObjectRef focusRing;

    void pause();
    void resume();
    // "Ana Menü": the menu scene, after what quitting the level keeps (the best score).
    void backToMenu();
    // Opens the guide on the page of the device in use, or closes it back to the pause panel.
    void helpVisibility(bool visibility);

    bool isPaused() const { return paused; }

    // Every frame, paused or not: the keys that pause and go on, and the panel's keys.
    void update() override;
    bool runsWhilePaused() const override { return true; }

private:
    void panelKeys();
    void showRing();
    const std::vector<engine::ObjectRef>& focused() const;

    bool paused = false;
    int focus = 0;
};
