/*
 * Pauses the level and works the pause and help panels by keys. update runs in both states: while
 * playing it looks for a reason to pause, while paused it handles closing first and passes the
 * rest to panelKeys. Both panels share one focus index and one ring, so whatever switches between
 * them resets the index and places the ring anew.
 */
#include "game/level/pause_menu.h"

#include "engine/app/scene_loader.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "game/core/scene_numbers.h"
#include "game/level/focus_ring.h"
#include "game/level/pause_exam_query.h"
#include "game/level/score.h"
#include "game/level/touch_controls.h"
#include "game/player/player_movement.h"

namespace {
const bool registered = engine::registerComponent<PauseMenu>("PauseMenu", [](auto& t) {
    t.field("pausePanel", &PauseMenu::pausePanel);
    t.field("helpPanel", &PauseMenu::helpPanel);
    t.field("keysHelp", &PauseMenu::keysHelp);
    t.field("touchHelp", &PauseMenu::touchHelp);
    t.field("padHelp", &PauseMenu::padHelp);
    t.field("focusList", &PauseMenu::focusList);
    t.field("helpFocusList", &PauseMenu::helpFocusList);
    t.field("focusRing", &PauseMenu::focusRing);
    t.method("pause", &PauseMenu::pause);
    t.method("resume", &PauseMenu::resume);
    t.method("backToMenu", &PauseMenu::backToMenu);
    t.method("helpVisibility", &PauseMenu::helpVisibility);
});

bool open(const engine::ObjectRef& o) { return o && o->activeInHierarchy(); }

void setActive(const engine::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}
}  // namespace

void PauseMenu::pause() {
    if (paused) return;
    paused = true;
    focus = 0;
    engine::log("pause");
    scene().setPaused(true);
    // The panels are set before showRing, because focused() picks its list by whether the help
    // panel is open.
    setActive(helpPanel, false);
    setActive(pausePanel, true);
    showRing();
}

void PauseMenu::resume() {
    if (!paused) return;
    paused = false;
    engine::log("resume");
    scene().setPaused(false);
    setActive(helpPanel, false);
    setActive(pausePanel, false);
    setActive(focusRing, false);
}

void PauseMenu::backToMenu() {
    // As when the program quits: a best score not yet kept is stored and sent.
    if (Score::instance) Score::instance->updateScoreWebService();
    // The freeze of an open exam panel is a static that outlives the scene: the next level must
    // not start with a frozen player.
    if (PlayerMovement::frozen()) PlayerMovement::characterMovementControl(false);
    engine::loadScene(SceneNumbers::mainMenu);
}

void PauseMenu::helpVisibility(bool visibility) {
    // The two panels have separate lists, so an index from one means nothing in the other.
    focus = 0;
    if (visibility) {
        // A pad used last wins over touch, and keys are the fallback, so exactly one of the three
        // pages is chosen.
        const bool pad = engine::input().lastDevice() == engine::InputDevice::gamepad;
        const bool touch = !pad && touchControlsShown();
        setActive(keysHelp, !pad && !touch);
        setActive(touchHelp, touch);
        setActive(padHelp, pad);
    }
    setActive(helpPanel, visibility);
    showRing();
}

const std::vector<engine::ObjectRef>& PauseMenu::focused() const { return open(helpPanel) ? helpFocusList : focusList; }

void PauseMenu::update() {
    const engine::Input& in = engine::input();
    const bool escape = in.getKeyDown(engine::Key::escape);
    const bool start = in.getKeyDown(engine::Key::padStart);
    if (!paused) {
        // Only Escape gives way to a carried exam piece; Start and a lost window focus pause
        // regardless.
        if (start || in.focusLostThisFrame() || (escape && !examKeyboardCarriesPiece())) pause();
        // Returning here keeps the key press that just paused the game from resuming it in the
        // same frame.
        return;
    }
    // Escape leaves one layer at a time, from the guide to the pause panel and then to the game.
    // Start skips this step and resumes straight from the guide.
    if (open(helpPanel) && escape) return helpVisibility(false);
    if (escape || start) return resume();
    panelKeys();
}

void PauseMenu::panelKeys() {
    const auto& list = focused();
    if (const int by = FocusRing::keyStep(); by != 0) {
        focus = FocusRing::step(focus, static_cast<int>(list.size()), by);
        showRing();
    }
    if (!FocusRing::pressKey()) return;
    // The list comes from the scene and may be empty or hold an empty entry; pressing then does
    // nothing.
    if (focus < 0 || focus >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(focus)]) return;
    FocusRing::press(*list[static_cast<std::size_t>(focus)]);
}

void PauseMenu::showRing() {
    const auto& list = focused();
    // Without a pause or with an index past the list the ring gets no target, so opening the guide
    // outside a pause puts it on nothing.
    FocusRing::place(focusRing, paused && focus < static_cast<int>(list.size())
                                    ? list[static_cast<std::size_t>(focus)].get()
                                    : nullptr);
}
