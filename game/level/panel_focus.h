#pragma once
// The keys on a panel that ends a chapter or a level (the next-level panel, the game-over and
// level-end panel): while it is shown, the first of its controls on show has the focus ring, the
// arrows or Tab move it, Enter or Space (a pad's A) press the control under it. In touch mode
// the ring stays hidden until a key is pressed; a pressed Enter still presses the first control.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

class PanelFocus : public engine::Behaviour {
public:
    engine::ObjectRef panel;
    // In order of the focus; the first on show takes it when the panel opens. Controls not on
    // show are passed over, and so is one lying under an earlier one at the same place (the
    // level end's "Sonraki Seviye" over "Tekrar").
    std::vector<engine::ObjectRef> focusList;
    engine::ObjectRef focusRing;

    void update() override;

private:
    std::vector<engine::GameObject*> onShow() const;

    bool wasShown = false;
    bool ringShown = false;
    int focus = 0;
};
