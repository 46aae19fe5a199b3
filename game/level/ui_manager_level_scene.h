#pragma once
// The level scene's user-interface hub: its panels, the touch controls and the climb button. Every
// exam panel opens and closes through one switch, which freezes the player and loops the exam
// sound while the panel is up; after a balloon flight the next-level panel rates the total with a
// star picture.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "game/core/level_events.h"
#include "game/core/panel_status_event.h"

namespace engine {
class Button;
class UiImage;
class UiText;
}  // namespace engine

class UIManagerLevelScene : public engine::Instance<UIManagerLevelScene> {
public:
    engine::Ref<engine::UiText> puanText;  // the next-level panel's "Puanın : " line
    engine::Ref<engine::Button> climButton;
    engine::ObjectRef dragAndDropExamPanel;
    engine::ObjectRef multipleChoiceExamPanel;
    engine::ObjectRef gapFillExamPanel;
    engine::ObjectRef mobileInput;  // the on-screen movement buttons
    engine::ObjectRef nextLevelPanel;
    engine::ObjectRef speakCloudPanel;  // visible until the player first walks
    engine::Ref<engine::UiImage> starSprite;
    // 0 the best rating, 1 the middle one, 2 the lowest.
    std::vector<engine::Sprite> starList;
    // Shown for a total that has not earned the lowest star: a picture kept from an earlier level
    // point would praise a total that earned nothing.
    engine::Sprite noStarSprite;
    // The level-end panel's certificate control; hidden until a level is finished. May be null.
    engine::ObjectRef certificateOffer;

    // The common switch of the exam panels: shows or hides the panel, tells the listeners, then
    // loops sound 4 while it is open and stops it when it closes.
    void panelVisibility(engine::GameObject& panel, bool status);
    // The exam panels' own switches: each passes its panel through panelVisibility and raises
    // the event once more.
    void multipleChoicePanelVisibility(bool status);
    void gapFillPanelVisibility(bool status);
    // Opens the drag-and-drop panel on a freshly set-up question; the close is the other one.
    void dragAndDropExamReset(bool status);
    void dragAndDropExamPanelVisibility(bool status);
    // The one listener of the panel status event: an open panel freezes the player.
    static void panelStatus(bool status);
    // Shows and enables the climb button, or hides and disables it; its object stays active.
    void climbButtonVisibility(bool visibility);
    void dissableCloudSpeakPanel();
    // Neither freezes the player nor touches the sounds; opening it rates the total.
    void nextLevelPanelVisibility(bool visibility);
    void starShow();
    void calculateStarScore(int defaultScore);
    // The level just finished: the level-end panel offers its certificate
    // (ui_manager_level_scene_certificate.cpp).
    void offerCertificate();

    // Null until the first frame.
    PanelStatusEvent* getPanelStatusEvent() { return panelStatusEvent.get(); }

    // On creation: it hears what the player and the exams have to tell the panels, and answers
    // who asks for the exam panels or the panel status event.
    void awake() override;
    // First frame: the touch controls are shown only on phones and tablets, the panel status
    // event is made, and on a device's very first level start the scene is loaded once more.
    void start() override;

private:
    // An exam panel opened by the player's contact or closed by its exam.
    void examPanelSwitch(ExamPanel panel, bool status);

    std::unique_ptr<PanelStatusEvent> panelStatusEvent;
};
