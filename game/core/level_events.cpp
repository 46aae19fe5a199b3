#include "game/core/level_events.h"

#include "engine/core/statics.h"

namespace {
template <class... Events>
void dropListeners(Events&... events) {
    (events.removeAllListeners(), ...);
}

// Listeners whose owners are gone are dropped anyway; a test's fresh start wants none at all.
const engine::StaticReset reset{[] {
    using E = LevelEvents;
    dropListeners(E::playerReady, E::playerWalked, E::stairArea, E::enemyTouched, E::heartTouched, E::balloonTouched,
                  E::examPanel, E::pointsEarned, E::touchControlsChanged, E::findExamPanels, E::findPanelStatus,
                  E::findEnemyHarmless, E::findPlayer);
}};
}  // namespace
