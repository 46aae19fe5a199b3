#pragma once
// The keys' way over a panel's controls, shared by the pause panel and the panels that close a
// chapter or a level: the arrows (or Tab) step a bright ring from one control to the next, Enter
// or Space (a pad's A) press the one under it, as a click would.
#include <vector>

#include "engine/core/ref.h"

namespace FocusRing {

// The step the keys ask for this frame: 1 for down, right or Tab, -1 for up or left, else 0.
int keyStep();
// Enter or Space (a pad's A) went down this frame.
bool pressKey();
// `focus` moved `by` places round a list of `count`, wrapping at both ends.
int step(int focus, int count, int by);
// The same as a click on `control`: a button's clicks, or a switch turned over.
void press(engine::GameObject& control);
// Puts `ring` round `over`, or hides it when there is nothing to go round.
void place(const engine::ObjectRef& ring, engine::GameObject* over);

}  // namespace FocusRing
