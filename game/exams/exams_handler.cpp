#include "game/exams/exams_handler.h"

#include "engine/core/registry.h"
#include "engine/io/settings_store.h"
#include "game/core/saved_state.h"

namespace {
const bool registered = engine::registerComponent<ExamsHandler>("ExamsHandler", [](auto&) {});
}  // namespace

int ExamsHandler::getSelectedLevel() { return engine::settings().getInt(SavedState::level); }
