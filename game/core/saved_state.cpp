/*
 * Reads the stored level point as it is, without range checks.
 */
#include "game/core/saved_state.h"

#include "engine/io/settings_store.h"

namespace SavedState {

int storedLevelPoint() { return engine::settings().getInt(levelPointIndex); }

}  // namespace SavedState
