#pragma once
// The floating message over the level: it pops up to double size, shrinks away and disappears,
// one second in all.
#include <string>

#include "engine/core/instance.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class GasItem : public engine::Instance<GasItem> {
public:
    engine::ObjectRef textGO;  // carries the label; hidden while no message plays

    void playTextAnimation(const std::string& text, engine::Color color);

private:
    // Messages are not queued: a second call runs alongside the first on the same label.
    engine::Routine textAnimation(std::string text, engine::Color color);
};
