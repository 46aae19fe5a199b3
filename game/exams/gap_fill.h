#pragma once
// The gap-fill panel: a question with a gap and three pieces; the piece named after the gap's
// target fills it. The pieces stand on randomly drawn start places; 3 seconds after the one drop
// (judged by the piece, see DragAndDrop) the panel closes and the next question is set up.
// Like every exam behaviour it lives on an object that stays active, not on its panel.
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "game/exams/gap_fill_elements.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine
class DragAndDrop;
class PieceCaption;
class ExamFeedback;

class GapFill : public engine::Instance<GapFill> {
public:
    engine::ObjectRef fixedObject;  // the gap; its child 0 is the target
    std::vector<engine::Ref<engine::UiImage>> dragAndDropList;
    std::vector<engine::ObjectRef> startPoints;
    // Optional, per piece: the words it carries, shown with it wherever it is dragged.
    std::vector<engine::Ref<PieceCaption>> pieceCaptions;
    std::vector<GapFillElements> gapFillQuestionList;
    engine::Ref<engine::UiText> questionText;
    // The folder of the question banks whose gap-fill questions join the list; empty: none.
    std::string questionBanks;
    engine::Ref<ExamFeedback> feedback;

    // On creation: the banks' questions join the scene's, and all are shuffled.
    void awake() override;
    // First frame: the pieces' start places.
    void start() override;
    // The selected level's questions and the first of them, from the ExamsHandler once the
    // level scene has stored which level it plays.
    void prepareLevel();

    int getQuestionCount();
    void resetQuestion();
    void resetPositionDragAndDrop();
    void levelIndexIncrease() { ++bufferLevelIndex; }

    // From the judged drop until the exam resets the pieces stay put: a piece dragged meanwhile
    // would otherwise send the answer out of the gap.
    void setDropJudged() { dropJudged = true; }
    bool isDropJudged() const { return dropJudged; }
    // The one drop of the question judged: remembered for the next play if wrong, said in a
    // word with the explanation, and a wrong piece makes way for the right one in the gap.
    void judged(DragAndDrop& piece, bool right);

private:
    void randomQuestion();
    void prepareQuestion();
    void setSpriteToImage();
    void randomSetPositionDragAndDrop();
    void fixedObjectPosition(engine::Vec3 position);
    // The piece the gap's target is named after: where a bank puts its right picture.
    int rightPiece() const;
    engine::Routine _showRightPiece(DragAndDrop* wrong);
    const GapFillElements* asked() const;

    int bufferLevelIndex = 0;
    std::vector<int> bufferIndexList;
    int randomIndex = 0;
    int randomValue = 0;
    int questionCount = 0;
    std::vector<int> bufferQuestionIndex;
    GapFillElements bufferQuestion;
    bool dropJudged = false;
};
