#include "game/level/ui_manager_level_scene.h"

#include <string>

#include "engine/app/scene_loader.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/io/platform.h"
#include "engine/io/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/core/sound_manager.h"
#include "game/exams/drag_and_drop.h"
#include "game/exams/exam_drag_and_drop.h"
#include "game/exams/multiple_choice.h"
#include "game/level/score.h"
#include "game/level/touch_controls.h"
#include "game/player/player_movement.h"

namespace {
const bool registered = engine::registerComponent<UIManagerLevelScene>("UIManagerLevelScene", [](auto& t) {
    t.field("puanText", &UIManagerLevelScene::puanText);
    t.field("climButton", &UIManagerLevelScene::climButton);
    t.field("dragAndDropExamPanel", &UIManagerLevelScene::dragAndDropExamPanel);
    t.field("multipleChoiceExamPanel", &UIManagerLevelScene::multipleChoiceExamPanel);
    t.field("gapFillExamPanel", &UIManagerLevelScene::gapFillExamPanel);
    t.field("mobileInput", &UIManagerLevelScene::mobileInput);
    t.field("nextLevelPanel", &UIManagerLevelScene::nextLevelPanel);
    t.field("speakCloudPanel", &UIManagerLevelScene::speakCloudPanel);
    t.field("starSprite", &UIManagerLevelScene::starSprite);
    t.field("starList", &UIManagerLevelScene::starList, engine::ListLength{3});
    t.field("noStarSprite", &UIManagerLevelScene::noStarSprite);
    t.field("certificateOffer", &UIManagerLevelScene::certificateOffer);
    t.method("dissableCloudSpeakPanel", &UIManagerLevelScene::dissableCloudSpeakPanel);
    t.method("climbButtonVisibility", &UIManagerLevelScene::climbButtonVisibility);
    t.method("nextLevelPanelVisibility", &UIManagerLevelScene::nextLevelPanelVisibility);
});

constexpr int examLoopSound = 4;

// The base of the rating by the level point just reached (2 to 8): the first is 1, then +20.
bool starBase(int levelPointIndex, int& base) {
    if (levelPointIndex < 2 || levelPointIndex > 8) return false;
    base = levelPointIndex == 2 ? 1 : (levelPointIndex - 2) * 20;
    return true;
}
}  // namespace

void UIManagerLevelScene::awake() {
    LevelEvents::playerWalked.addListener(*this, [this] { dissableCloudSpeakPanel(); });
    LevelEvents::stairArea.addListener(*this, [this](bool inside) { climbButtonVisibility(inside); });
    LevelEvents::examPanel.addListener(*this, [this](ExamPanel panel, bool status) { examPanelSwitch(panel, status); });
    LevelEvents::findExamPanels.addListener(*this, [this](ExamPanelObjects& panels) {
        panels = {multipleChoiceExamPanel, gapFillExamPanel, dragAndDropExamPanel};
    });
    LevelEvents::findPanelStatus.addListener(*this,
                                             [this](PanelStatusEvent*& event) { event = panelStatusEvent.get(); });
}

void UIManagerLevelScene::start() {
    // The player's choice of on-screen controls (automatic: phones and tablets only).
    if (mobileInput) mobileInput->setActive(touchControlsShown());
    panelStatusEvent = std::make_unique<PanelStatusEvent>();
    panelStatusEvent->addListener(*this, &UIManagerLevelScene::panelStatus);

    engine::SettingsStore& store = engine::settings();
    if (store.getInt(SavedState::resetScene) != 0) return;
    engine::log(SavedState::resetScene);
    store.setInt(SavedState::resetScene, 1);
    // The level scene loads itself again; one played from a file of its own (the playground, a
    // test's) loads that file, not a level it never was.
    const std::string& self = scene().name();
    if (engine::sceneFileFor(SceneNumbers::levelScene) == self)
        engine::loadScene(SceneNumbers::levelScene);
    else
        engine::loadScenePath(self);
}

void UIManagerLevelScene::panelVisibility(engine::GameObject& panel, bool status) {
    panel.setActive(status);
    // Raised before the first frame there is no listener yet: the player is not frozen either.
    if (panelStatusEvent) panelStatusEvent->invoke(status);
    if (status)
        SoundManager::instance->playSound(examLoopSound, true);
    else
        SoundManager::instance->stopSound(examLoopSound);
}

void UIManagerLevelScene::examPanelSwitch(ExamPanel panel, bool status) {
    switch (panel) {
        case ExamPanel::multipleChoice:
            return multipleChoicePanelVisibility(status);
        case ExamPanel::gapFill:
            return gapFillPanelVisibility(status);
        case ExamPanel::dragAndDrop:
            // A touched station opens on a freshly set-up question; the exam's end closes it.
            return status ? dragAndDropExamReset(true) : dragAndDropExamPanelVisibility(false);
    }
}

void UIManagerLevelScene::multipleChoicePanelVisibility(bool status) {
    // Preparing first: with no question left it throws before the panel is shown.
    MultipleChoice::instance->prepareQuestion();
    panelVisibility(*multipleChoiceExamPanel, status);
    if (panelStatusEvent) panelStatusEvent->invoke(status);
}

void UIManagerLevelScene::gapFillPanelVisibility(bool status) {
    panelVisibility(*gapFillExamPanel, status);
    if (panelStatusEvent) panelStatusEvent->invoke(status);
}

void UIManagerLevelScene::dragAndDropExamReset(bool status) {
    // Drops counted in a question left unfinished (a scene left with one or two made) belong to
    // no question now: this one starts from none.
    DragAndDrop::dragAndDropCounter = 0;
    ExamDragAndDrop::instance->resetPoints();
    panelVisibility(*dragAndDropExamPanel, status);
    if (panelStatusEvent) panelStatusEvent->invoke(status);
}

void UIManagerLevelScene::dragAndDropExamPanelVisibility(bool status) {
    dragAndDropExamPanel->setActive(status);
    panelVisibility(*dragAndDropExamPanel, status);
    ExamDragAndDrop::instance->levelIndexIncrease();
    ExamDragAndDrop::instance->triggerStatus();
    if (panelStatusEvent) panelStatusEvent->invoke(status);
}

void UIManagerLevelScene::panelStatus(bool status) { PlayerMovement::characterMovementControl(status); }

void UIManagerLevelScene::climbButtonVisibility(bool visibility) {
    if (!climButton) return;
    climButton->enabled = visibility;
    if (auto* image = climButton->gameObject().getComponent<engine::UiImage>()) image->enabled = visibility;
}

void UIManagerLevelScene::dissableCloudSpeakPanel() {
    if (speakCloudPanel) speakCloudPanel->setActive(false);
}

void UIManagerLevelScene::nextLevelPanelVisibility(bool visibility) {
    nextLevelPanel->setActive(visibility);
    if (visibility) starShow();
}

void UIManagerLevelScene::starShow() {
    const int point = engine::settings().getInt(SavedState::levelPointIndex);
    engine::log(std::to_string(point));
    int base = 0;
    if (!starBase(point, base)) return;
    engine::log("level " + std::to_string(point - 1));
    calculateStarScore(base);
}

void UIManagerLevelScene::calculateStarScore(int defaultScore) {
    const long long t = Score::instance->getScore();
    const long long d = defaultScore;
    // Each total falls in exactly one band: 30 points above the base earn the middle star, 50
    // the best, and the base itself nothing yet.
    const engine::Sprite* picture = &noStarSprite;
    if (t >= d + 50)
        picture = &starList.at(0);
    else if (t >= d + 30)
        picture = &starList.at(1);
    else if (t > d)
        picture = &starList.at(2);
    engine::UiImage& image = *starSprite;
    image.sprite = *picture;
    // An image without a picture is a filled box: with no "no star" picture set, nothing shows.
    image.enabled = static_cast<bool>(*picture);
    puanText->text = "Puanın : " + std::to_string(t);
}
