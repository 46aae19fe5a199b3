#pragma once
// The multiple-choice panel: the questions of all levels, shuffled once; those of the selected
// level are asked in that order (the ones the child missed last time first), one each time the
// panel opens, with its answers in an order drawn anew so a place on the panel tells nothing. A
// tap on an answer locks the buttons, shows the right one green with a tick (and a wrong choice
// red with a cross), scores 20 for a right one, says so in a word with the explanation, and
// closes the panel 3 seconds later, or once the explanation has been read if that takes longer.
#include <string>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"
#include "game/exams/multiple_choice_elements.h"

namespace engine {
class Button;
class UiImage;
class UiText;
}  // namespace engine
class AnswerSpeaker;
class ExamFeedback;
class ReadAloud;

class MultipleChoice : public engine::Instance<MultipleChoice> {
public:
    std::vector<MultipleChoiceElements> multipleChoiseExam;
    engine::Ref<engine::UiText> questionText;
    engine::Ref<engine::UiImage> questionImage;
    // Each label is a child of its answer button; label 3 is hidden up to level 4.
    std::vector<engine::Ref<engine::UiText>> ansverList;
    std::vector<engine::Ref<engine::Button>> ansverButList;
    engine::Ref<engine::Button> multipleChoiceOkButton;
    // Per answer button, all optional: its picture, its tick and cross, its speaker.
    std::vector<engine::Ref<engine::UiImage>> ansverPictureList;
    std::vector<engine::ObjectRef> ansverTickList;
    std::vector<engine::ObjectRef> ansverCrossList;
    std::vector<engine::Ref<AnswerSpeaker>> ansverSpeakerList;
    engine::Ref<ExamFeedback> feedback;
    // Told the answers' spoken words in the order shown.
    engine::Ref<ReadAloud> readAloud;
    // The folder of the question banks whose multiple-choice questions join the list; empty: none.
    std::string questionBanks;
    // What the panel says at the first station of a level without a question it could read, and
    // the label of the one button that lets the player go on.
    std::string noticeText = "Bu seviyenin soruları açılamadı.";
    std::string goOnText = "Yola devam et";

    // On creation: the banks' questions join the scene's, and all are shuffled.
    void awake() override;
    // The selected level's questions, in the shuffled order, from the ExamsHandler once the
    // level scene has stored which level it plays.
    void prepareLevel();

    int getQuestionCount();
    // Every button white, the current question shown. Throws when the level has no question left.
    void prepareQuestion();
    // Opens the panel on the notice in place of a question; its one button closes it at once.
    void openNotice();
    // The action of answer button i (as shown, counted from 0).
    void setAnsverIndex(int index);
    // Which of the question's answers button i shows.
    const std::vector<int>& shownOrder() const { return shown; }
    void controlAnsver();

private:
    void randomQuestion();
    void levelControl();
    void setExamToUIElements();
    void setNoticeToUIElements();
    void closeNotice();
    void setScore();
    engine::Routine _closePanel();
    MultipleChoiceElements& current();
    void buttonsInteractable(bool on);
    void showJudged(int label, const engine::Color& colour);
    void drawShownOrder(const MultipleChoiceElements& q);
    void mark(const std::vector<engine::ObjectRef>& marks, int label, bool on);
    int shownLabel(int answer) const;
    engine::UiImage* buttonImage(int label) const;

    int index = 0;
    int bufferLevelIndex = 0;
    int questionCount = 0;
    std::vector<int> bufferQuestionIndex;
    MultipleChoiceElements bufferQuestion;
    bool notice = false;
    std::vector<int> shown;
};
