#include "game/core/level_events.h"

#include "engine/core/statics.h"

namespace {
// Listeners whose owners are gone are dropped anyway; a test's fresh start wants none at all.
const engine::StaticReset reset{[] {
    LevelEvents::playerReady.removeAllListeners();
    LevelEvents::playerWalked.removeAllListeners();
    LevelEvents::stairArea.removeAllListeners();
    LevelEvents::enemyTouched.removeAllListeners();
    LevelEvents::heartTouched.removeAllListeners();
    LevelEvents::balloonTouched.removeAllListeners();
    LevelEvents::examPanel.removeAllListeners();
    LevelEvents::pointsEarned.removeAllListeners();
    LevelEvents::touchControlsChanged.removeAllListeners();
    LevelEvents::findExamPanels.removeAllListeners();
    LevelEvents::findPanelStatus.removeAllListeners();
    LevelEvents::findPlayer.removeAllListeners();
}};
}  // namespace
