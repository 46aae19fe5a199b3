#include "game/level/pause_menu.h"

#include "engine/app/scene_loader.h"
#include "engine/core/action.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/core/scene_numbers.h"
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

int step(int focus, int count, int by) { return count == 0 ? 0 : ((focus + by) % count + count) % count; }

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
    focus = 0;
    if (visibility) {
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
        if (start || in.focusLostThisFrame() || (escape && !examKeyboardCarriesPiece())) pause();
        return;
    }
    if (open(helpPanel) && escape) return helpVisibility(false);
    if (escape || start) return resume();
    panelKeys();
}

void PauseMenu::panelKeys() {
    const engine::Input& in = engine::input();
    const auto& list = focused();
    int by = 0;
    if (in.getKeyDown(engine::Key::down) || in.getKeyDown(engine::Key::right) || in.getKeyDown(engine::Key::tab))
        by = 1;
    else if (in.getKeyDown(engine::Key::up) || in.getKeyDown(engine::Key::left))
        by = -1;
    if (by != 0) {
        focus = step(focus, static_cast<int>(list.size()), by);
        showRing();
    }
    if (!in.getKeyDown(engine::Key::enter) && !in.getKeyDown(engine::Key::space)) return;
    if (focus < 0 || focus >= static_cast<int>(list.size()) || !list[static_cast<std::size_t>(focus)]) return;
    engine::GameObject& control = *list[static_cast<std::size_t>(focus)];
    // The same as a click on it.
    if (auto* b = control.getComponent<engine::Button>(); b && b->enabled) {
        if (b->interactable) engine::invokeAll(b->onClick);
    } else if (auto* t = control.getComponent<engine::Toggle>()) {
        t->setIsOn(!t->isOn());
    }
}

void PauseMenu::showRing() {
    const auto& list = focused();
    engine::GameObject* over =
        paused && focus < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(focus)].get() : nullptr;
    if (!focusRing) return;
    focusRing->setActive(over != nullptr);
    if (!over) return;
    focusRing->setPosition(over->position());
    const engine::Vec2 around{over->size().x + 24, over->size().y + 24};
    focusRing->setSize(around);
    // The ring's own edges (a darker line round it, for light and dark controls alike) go round
    // the same control.
    for (engine::GameObject* edge : focusRing->children()) edge->setSize(around);
}
