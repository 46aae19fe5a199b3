// The level-end panel's offer of the certificate for the level just finished.
#include "engine/core/object.h"
#include "game/level/ui_manager_level_scene.h"

void UIManagerLevelScene::offerCertificate() {
    if (certificateOffer) certificateOffer->setActive(true);
}
