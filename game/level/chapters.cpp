#include "game/level/chapters.h"

#include "engine/core/registry.h"

namespace {
const bool registered = engine::registerComponent<Chapters>("Chapters", [](auto&) {});
}  // namespace
