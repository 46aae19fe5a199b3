#include "game/exams/multiple_choice.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/banks/bank_picture.h"
#include "game/banks/question_banks.h"
#include "game/core/level_events.h"
#include "game/core/sound_manager.h"
#include "game/exams/exam_shuffle.h"
#include "game/exams/exams_handler.h"

namespace {
const bool registered = engine::registerRecord<MultipleChoiceElements>(
                            "MultipleChoiceElements",
                            [](auto& t) {
                                t.field("question", &MultipleChoiceElements::question);
                                t.field("ansverList", &MultipleChoiceElements::ansverList);
                                t.field("trueAnsverIndex", &MultipleChoiceElements::trueAnsverIndex);
                                t.field("level", &MultipleChoiceElements::level);
                                t.field("questionImg", &MultipleChoiceElements::questionImg);
                                t.field("isQuestionImage", &MultipleChoiceElements::isQuestionImage);
                            }) &&
                        engine::registerComponent<MultipleChoice>("MultipleChoice", [](auto& t) {
                            t.field("multipleChoiseExam", &MultipleChoice::multipleChoiseExam);
                            t.field("questionText", &MultipleChoice::questionText);
                            t.field("questionImage", &MultipleChoice::questionImage);
                            t.field("ansverList", &MultipleChoice::ansverList, engine::ListLength{4});
                            t.field("ansverButList", &MultipleChoice::ansverButList);
                            t.field("multipleChoiceOkButton", &MultipleChoice::multipleChoiceOkButton);
                            t.field("questionBanks", &MultipleChoice::questionBanks);
                            t.field("noticeText", &MultipleChoice::noticeText);
                            t.field("goOnText", &MultipleChoice::goOnText);
                            t.method("setAnsverIndex", &MultipleChoice::setAnsverIndex);
                        });

constexpr int rightPoints = 20;
constexpr float closeDelay = 3.0f;
constexpr int answerLabels = 4;
const engine::Color white{1, 1, 1, 1};
const engine::Color green{112.0f / 255.0f, 224.0f / 255.0f, 0, 1};
const engine::Color red{1, 0, 0, 1};

MultipleChoiceElements fromBank(const BankMultipleChoice& q, int level) {
    MultipleChoiceElements e;
    e.question = q.question;
    e.ansverList = choiceTexts(q.answers);
    // Every label is filled, the one hidden below level 5 too.
    e.ansverList.resize(answerLabels);
    e.trueAnsverIndex = q.right;
    e.level = level;
    e.isQuestionImage = !q.picture.empty();
    if (e.isQuestionImage) e.questionImg = engine::loadSprite(pictureSprite(q.picture));
    return e;
}
}  // namespace

void MultipleChoice::awake() {
    for (const QuestionBank& bank : loadQuestionBanks(questionBanks))
        for (const BankMultipleChoice& q : bank.multipleChoice) multipleChoiseExam.push_back(fromBank(q, bank.level));
    randomQuestion();
}

void MultipleChoice::prepareLevel() {
    bufferQuestionIndex.clear();
    bufferLevelIndex = 0;
    levelControl();
}

void MultipleChoice::randomQuestion() { ::randomQuestion(multipleChoiseExam, bufferQuestion); }

void MultipleChoice::levelControl() {
    const int level = ExamsHandler::getSelectedLevel();
    for (std::size_t i = 0; i < multipleChoiseExam.size(); ++i)
        if (multipleChoiseExam[i].level == level) bufferQuestionIndex.push_back(static_cast<int>(i));
}

int MultipleChoice::getQuestionCount() {
    questionCount = 0;
    const int level = ExamsHandler::getSelectedLevel();
    for (const auto& q : multipleChoiseExam)
        if (q.level == level) ++questionCount;
    return questionCount;
}

MultipleChoiceElements& MultipleChoice::current() {
    return multipleChoiseExam.at(
        static_cast<std::size_t>(bufferQuestionIndex.at(static_cast<std::size_t>(bufferLevelIndex))));
}

engine::UiImage* MultipleChoice::buttonImage(int label) const {
    engine::GameObject* button = ansverList.at(static_cast<std::size_t>(label))->gameObject().parent();
    return button ? button->getComponent<engine::UiImage>() : nullptr;
}

void MultipleChoice::prepareQuestion() {
    for (std::size_t i = 0; i < ansverList.size(); ++i)
        if (engine::UiImage* image = buttonImage(static_cast<int>(i))) image->color = white;
    if (notice) return setNoticeToUIElements();
    setExamToUIElements();
}

void MultipleChoice::openNotice() {
    notice = true;
    LevelEvents::examPanel.invoke(ExamPanel::multipleChoice, true);
}

void MultipleChoice::setNoticeToUIElements() {
    questionText->text = noticeText;
    questionImage->gameObject().setActive(false);
    for (std::size_t i = 0; i < ansverList.size(); ++i) {
        ansverList[i]->text = i == 0 ? goOnText : "";
        if (engine::GameObject* button = ansverList[i]->gameObject().parent()) button->setActive(i == 0);
    }
}

void MultipleChoice::closeNotice() {
    LevelEvents::examPanel.invoke(ExamPanel::multipleChoice, false);
    notice = false;
    // The answers' places back for a question the panel may still be asked (the fourth is hidden
    // again below level 5 as each question is set up).
    for (auto& label : ansverList)
        if (engine::GameObject* button = label->gameObject().parent()) button->setActive(true);
}

void MultipleChoice::setExamToUIElements() {
    const MultipleChoiceElements& q = current();
    questionText->text = q.question;
    for (std::size_t i = 0; i < ansverList.size(); ++i) {
        ansverList[i]->text = q.ansverList.at(i);
        if (q.isQuestionImage) {
            questionImage->sprite = q.questionImg;
            questionImage->gameObject().setActive(true);
        } else {
            questionImage->gameObject().setActive(false);
        }
    }
    if (ExamsHandler::getSelectedLevel() <= 4) {
        engine::log("LEVEL CHOISE ########################");
        if (engine::GameObject* fourth = ansverList.at(3)->gameObject().parent()) fourth->setActive(false);
    }
}

void MultipleChoice::buttonsInteractable(bool on) {
    for (auto& b : ansverButList)
        if (b) b->setInteractable(on);
    if (multipleChoiceOkButton) multipleChoiceOkButton->setInteractable(on);
}

void MultipleChoice::setAnsverIndex(int i) {
    if (notice) return closeNotice();
    index = i;
    buttonsInteractable(false);
    controlAnsver();
}

void MultipleChoice::controlAnsver() {
    const MultipleChoiceElements& q = current();
    if (index == q.trueAnsverIndex) {
        engine::log("true ansver");
        setScore();
        if (engine::UiImage* image = buttonImage(q.trueAnsverIndex)) image->color = green;
        SoundManager::instance->playSound(0, false);
    } else {
        engine::log("false ansver");
        if (engine::UiImage* image = buttonImage(q.trueAnsverIndex)) image->color = green;
        if (engine::UiImage* image = buttonImage(index)) image->color = red;
        SoundManager::instance->playSound(2, false);
    }
    SoundManager::instance->stopSound(4);
    startRoutine(_closePanel());
}

void MultipleChoice::setScore() { LevelEvents::pointsEarned.invoke(rightPoints); }

engine::Routine MultipleChoice::_closePanel() {
    co_await wait(closeDelay);
    LevelEvents::examPanel.invoke(ExamPanel::multipleChoice, false);
    ++bufferLevelIndex;
    buttonsInteractable(true);
}
