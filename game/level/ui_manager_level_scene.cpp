#include "game/level/ui_manager_level_scene.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/io/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace {
const bool registered = engine::registerComponent<UIManagerLevelScene>("UIManagerLevelScene", [](auto& t) {
    t.field("climButton", &UIManagerLevelScene::climButton);
    t.field("mobileInput", &UIManagerLevelScene::mobileInput);
    t.field("speakCloudPanel", &UIManagerLevelScene::speakCloudPanel);
    t.method("dissableCloudSpeakPanel", &UIManagerLevelScene::dissableCloudSpeakPanel);
});
}  // namespace

void UIManagerLevelScene::start() {
    if (mobileInput) mobileInput->setActive(engine::isMobile());
}

void UIManagerLevelScene::climbButtonVisibility(bool visibility) {
    if (!climButton) return;
    climButton->enabled = visibility;
    if (auto* image = climButton->gameObject().getComponent<engine::UiImage>()) image->enabled = visibility;
}

void UIManagerLevelScene::dissableCloudSpeakPanel() {
    if (speakCloudPanel) speakCloudPanel->setActive(false);
}
