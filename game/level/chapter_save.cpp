#include "game/level/chapter_save.h"

#include "engine/core/registry.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"

namespace {
const bool registered = engine::registerComponent<ChapterSave>("ChapterSave", [](auto&) {});
}  // namespace

int ChapterSave::getLevelIndexPoint() { return engine::settings().getInt(SavedState::levelPointIndex); }
