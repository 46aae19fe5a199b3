/*
 * Shows a message on the label object, then grows, shrinks and hides it in a routine that runs on
 * over later frames.
 */
#include "game/core/gas_item.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/tween.h"
#include "engine/ui/ui_text.h"

namespace {
const bool registered =
    engine::registerComponent<GasItem>("GasItem", [](auto& t) { t.field("textGO", &GasItem::textGO); });
}  // namespace

void GasItem::playTextAnimation(const std::string& text, engine::Color color) {
    textGO->setActive(true);
    startRoutine(textAnimation(text, color));
}

// The text is taken by value because the routine outlives the call, and a reference could dangle
// after the first wait.
engine::Routine GasItem::textAnimation(std::string text, engine::Color color) {
    if (auto* label = textGO->getComponent<engine::UiText>()) {
        label->text = text;
        label->color = color;
    }
    engine::tweenScale(*textGO, {2, 2, 2}, 0.5f);
    co_await wait(0.5f);
    engine::tweenScale(*textGO, {0, 0, 0}, 0.5f);
    co_await wait(0.5f);
    textGO->setActive(false);
}
