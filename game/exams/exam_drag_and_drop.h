#pragma once
// The drag-and-drop panel: three pieces, each to be dragged onto the target named after it; the
// targets and the pieces stand on three places each, drawn anew at every opening. The questions of all levels are
// shuffled once and searched forward for the selected level's. Lives on an object that stays
// active, not on its panel.
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "game/exams/exam_drag_and_drop_elements.h"

namespace engine {
class UiText;
}  // namespace engine
class DragAndDrop;
class PieceCaption;
class ExamFeedback;

class ExamDragAndDrop : public engine::Instance<ExamDragAndDrop> {
public:
    std::vector<engine::ObjectRef> randomEndPoint;
    // Child 0 of holder a is target a; a piece that lands on it stands on the holder.
    std::vector<engine::ObjectRef> fixedObjects;
    std::vector<engine::ObjectRef> dragDropObjects;
    std::vector<engine::ObjectRef> startPoints;
    // Optional, per piece and per target: the words it carries, shown with it wherever it goes.
    std::vector<engine::Ref<PieceCaption>> pieceCaptions;
    std::vector<engine::Ref<PieceCaption>> targetCaptions;
    std::vector<ExamDragAndDropElements> dragAndDropList;
    engine::Ref<engine::UiText> question;
    // The folder of the question banks whose drag-and-drop questions join the list; empty: none.
    std::string questionBanks;
    engine::Ref<ExamFeedback> feedback;

    // On creation: the banks' questions join the scene's, and all are shuffled.
    void awake() override;
    void start() override;
    // The first question of the selected level, from the ExamsHandler once the level scene has
    // stored which level it plays.
    void prepareLevel();

    int getQuestionCount();
    void resetPoints();
    void mixQuestion();
    void resetDragAndDropPosition();
    void levelIndexIncrease();
    void triggerStatus();

    const std::vector<int>& endPlaces() const { return bufferIndexList; }
    // Each drop judged; after the last one the question is remembered for the next play if a
    // piece went wrong, said in a word with the explanation, and every wrongly placed piece moves
    // onto its own target.
    void judged(DragAndDrop& piece, bool right, bool last);

private:
    void randomQuestion();
    void prepareQuestion();
    void randomSetPositionDragAndDrop();
    engine::Routine _showRightTargets(std::vector<DragAndDrop*> wrong);
    // Where piece a waits for its drop this time.
    engine::Vec3 startOf(std::size_t piece) const;

    std::vector<int> bufferIndexList;
    int randomIndex = 0;
    int randomValue = 0;
    int bufferLevelIndex = 0;
    int questionCount = 0;
    ExamDragAndDropElements bufferQuestion;
    std::vector<DragAndDrop*> wrongPieces;
    std::vector<std::size_t> pieceStarts;
};
