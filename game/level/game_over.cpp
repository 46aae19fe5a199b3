#include "game/level/game_over.h"

#include "engine/core/registry.h"

namespace {
const bool registered = engine::registerComponent<GameOver>("GameOver", [](auto&) {});
}  // namespace
