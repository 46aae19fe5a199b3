/*
 * Hands the menu's first frame to the style panel, whose CharacterStyle instance must already
 * exist.
 */
#include "game/menu/menu_functions.h"

#include "engine/core/registry.h"
#include "game/menu/character_style.h"

namespace {
const bool registered = engine::registerComponent<SpecificMenuFunctions>("SpecificMenuFunctions", [](auto&) {});
}  // namespace

void SpecificMenuFunctions::start() { CharacterStyle::instance->showStoredStyle(); }
