// The exam panels' switches of the level scene's hub, kept with the exams they open.
#include "engine/core/object.h"
#include "game/exams/drag_and_drop.h"
#include "game/exams/exam_drag_and_drop.h"
#include "game/exams/multiple_choice.h"
#include "game/level/ui_manager_level_scene.h"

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
