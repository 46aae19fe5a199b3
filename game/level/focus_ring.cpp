/*
 * Turns key presses into steps through a list of controls and presses on them. It keeps no state:
 * the caller holds the focus index, passes it through step(), and hands the chosen control to
 * press() and place().
 */
#include "game/level/focus_ring.h"

#include "engine/core/action.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace FocusRing {

int keyStep() {
    const engine::Input& in = engine::input();
    if (in.getKeyDown(engine::Key::down) || in.getKeyDown(engine::Key::right) || in.getKeyDown(engine::Key::tab))
        return 1;
    if (in.getKeyDown(engine::Key::up) || in.getKeyDown(engine::Key::left)) return -1;
    return 0;
}

bool pressKey() {
    const engine::Input& in = engine::input();
    return in.getKeyDown(engine::Key::enter) || in.getKeyDown(engine::Key::space);
}

// The remainder of a negative number is negative in C++, so count is added before the second one:
// from 0 by -1 in 4 gives -1, then 3. An empty list gives 0.
int step(int focus, int count, int by) { return count == 0 ? 0 : ((focus + by) % count + count) % count; }

void press(engine::GameObject& control) {
    // An enabled button that is not interactable swallows the press; a disabled one lets a toggle
    // on the same object take it.
    if (auto* b = control.getComponent<engine::Button>(); b && b->enabled) {
        if (b->interactable) engine::invokeAll(b->onClick);
    } else if (auto* t = control.getComponent<engine::Toggle>()) {
        t->setIsOn(!t->isOn());
    }
}

void place(const engine::ObjectRef& ring, engine::GameObject* over) {
    if (!ring) return;
    ring->setActive(over != nullptr);
    if (!over) return;
    ring->setPosition(over->position());
    const engine::Vec2 around{over->size().x + 24, over->size().y + 24};
    ring->setSize(around);
    // The ring's own edges (a darker line round it, for light and dark controls alike) go round
    // the same control.
    for (engine::GameObject* edge : ring->children()) edge->setSize(around);
}

}  // namespace FocusRing
