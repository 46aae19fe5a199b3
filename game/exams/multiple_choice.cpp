/*
 * Runs the multiple-choice panel from the shuffled list to the closing after an answer.
 * prepareLevel gathers the indices of the level's questions, prepareQuestion shows the one at
 * bufferLevelIndex, and setAnsverIndex leads through controlAnsver to the routine that closes the
 * panel and moves that index on. Answers have two numberings here, the question's own and the
 * place on the panel: shown maps place to answer, shownLabel the reverse. The notice borrows the
 * same widgets, and a tap then only closes the panel.
 */
#include "game/exams/multiple_choice.h"

#include <algorithm>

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
#include "game/exams/answer_speaker.h"
#include "game/exams/exam_feedback.h"
#include "game/exams/exam_shuffle.h"
#include "game/exams/exams_handler.h"
#include "game/exams/missed_questions.h"
#include "game/exams/read_aloud.h"

namespace {
// The record is registered before the component that holds a list of it, and the && goes on to the
// component only if the first registration reports success.
const bool registered = engine::registerRecord<MultipleChoiceElements>(
                            "MultipleChoiceElements",
                            [](auto& t) {
                                t.field("question", &MultipleChoiceElements::question);
                                t.field("ansverList", &MultipleChoiceElements::ansverList);
                                t.field("trueAnsverIndex", &MultipleChoiceElements::trueAnsverIndex);
                                t.field("level", &MultipleChoiceElements::level);
                                t.field("questionImg", &MultipleChoiceElements::questionImg);
                                t.field("isQuestionImage", &MultipleChoiceElements::isQuestionImage);
                                t.field("id", &MultipleChoiceElements::id);
                                t.field("explanation", &MultipleChoiceElements::explanation);
                            }) &&
                        engine::registerComponent<MultipleChoice>("MultipleChoice", [](auto& t) {
                            t.field("multipleChoiseExam", &MultipleChoice::multipleChoiseExam);
                            t.field("questionText", &MultipleChoice::questionText);
                            t.field("questionImage", &MultipleChoice::questionImage);
                            t.field("ansverList", &MultipleChoice::ansverList, engine::ListLength{4});
                            t.field("ansverButList", &MultipleChoice::ansverButList);
                            t.field("multipleChoiceOkButton", &MultipleChoice::multipleChoiceOkButton);
                            t.field("ansverPictureList", &MultipleChoice::ansverPictureList);
                            t.field("ansverTickList", &MultipleChoice::ansverTickList);
                            t.field("ansverCrossList", &MultipleChoice::ansverCrossList);
                            t.field("ansverSpeakerList", &MultipleChoice::ansverSpeakerList);
                            t.field("feedback", &MultipleChoice::feedback);
                            t.field("readAloud", &MultipleChoice::readAloud);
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
    // An answer without a picture still adds an empty sprite, so entry i keeps belonging to answer
    // i.
    for (const std::string& p : choicePictures(q.answers))
        e.ansverPictures.push_back(p.empty() ? engine::Sprite{} : engine::loadSprite(pictureSprite(p)));
    e.ansverSpoken = choiceSpoken(q.answers);
    e.id = q.id;
    e.explanation = q.explanation;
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

// The order matters: askMissedFirst moves questions about in the list, so the indices may be
// gathered only afterwards. Clearing first lets a second call start over instead of listing each
// question twice.
void MultipleChoice::prepareLevel() {
    bufferQuestionIndex.clear();
    bufferLevelIndex = 0;
    askMissedFirst(multipleChoiseExam, ExamsHandler::getSelectedLevel());
    levelControl();
}

void MultipleChoice::randomQuestion() { ::randomQuestion(multipleChoiseExam, bufferQuestion); }

// Stores places in multipleChoiseExam, not copies, so the indices hold only while that list keeps
// its order. It appends and relies on the caller to have emptied bufferQuestionIndex.
void MultipleChoice::levelControl() {
    const int level = ExamsHandler::getSelectedLevel();
    for (std::size_t i = 0; i < multipleChoiseExam.size(); ++i)
        if (multipleChoiseExam[i].level == level) bufferQuestionIndex.push_back(static_cast<int>(i));
}

// Counts over the whole list and not over bufferQuestionIndex, so the result does not depend on
// prepareLevel having run and does not shrink as questions are asked.
int MultipleChoice::getQuestionCount() {
    questionCount = 0;
    const int level = ExamsHandler::getSelectedLevel();
    for (const auto& q : multipleChoiseExam)
        if (q.level == level) ++questionCount;
    return questionCount;
}

// Two lookups: with bufferQuestionIndex {2, 5, 9} and bufferLevelIndex 1 this is question 5 of the
// full list. Past the level's last question, at() throws std::out_of_range.
MultipleChoiceElements& MultipleChoice::current() {
    return multipleChoiseExam.at(
        static_cast<std::size_t>(bufferQuestionIndex.at(static_cast<std::size_t>(bufferLevelIndex))));
}

// The coloured picture sits on the label's parent, the button. Null when there is no parent or it
// has no image, so callers test the result.
engine::UiImage* MultipleChoice::buttonImage(int label) const {
    engine::GameObject* button = ansverList.at(static_cast<std::size_t>(label))->gameObject().parent();
    return button ? button->getComponent<engine::UiImage>() : nullptr;
}

// The colours of the last judged answer stay on the buttons until this resets them, which is why
// it comes before either kind of content.
void MultipleChoice::prepareQuestion() {
    for (std::size_t i = 0; i < ansverList.size(); ++i)
        if (engine::UiImage* image = buttonImage(static_cast<int>(i))) image->color = white;
    if (notice) return setNoticeToUIElements();
    setExamToUIElements();
}

void MultipleChoice::openNotice() {
    // Set before the event, so a prepareQuestion call made in response already takes the notice
    // branch.
    notice = true;
    LevelEvents::examPanel.invoke(ExamPanel::multipleChoice, true);
}

void MultipleChoice::setNoticeToUIElements() {
    questionText->text = noticeText;
    questionImage->gameObject().setActive(false);
    // The one button goes on: nothing of an answer beside it.
    for (auto& picture : ansverPictureList)
        if (picture) picture->gameObject().setActive(false);
    for (auto& speaker : ansverSpeakerList)
        if (speaker) speaker->setWord("");
    if (feedback) feedback->clear();
    for (std::size_t i = 0; i < ansverList.size(); ++i) {
        ansverList[i]->text = i == 0 ? goOnText : "";
        if (engine::GameObject* button = ansverList[i]->gameObject().parent()) button->setActive(i == 0);
    }
}

// bufferLevelIndex is left alone and no points are sent, so the notice uses up no question.
void MultipleChoice::closeNotice() {
    LevelEvents::examPanel.invoke(ExamPanel::multipleChoice, false);
    notice = false;
    // The answers' places back for a question the panel may still be asked (the fourth is hidden
    // again below level 5 as each question is set up).
    for (auto& label : ansverList)
        if (engine::GameObject* button = label->gameObject().parent()) button->setActive(true);
}

void MultipleChoice::drawShownOrder(const MultipleChoiceElements& q) {
    // Only the answers on buttons that are shown change places: below level 5 the fourth button
    // is hidden, and an answer must never be dealt onto it.
    int n = static_cast<int>(std::min(ansverList.size(), q.ansverList.size()));
    if (ExamsHandler::getSelectedLevel() <= 4) n = std::min(n, answersAtLevel(ExamsHandler::getSelectedLevel()));
    shown.clear();
    for (int i = 0; i < n; ++i) shown.push_back(i);
    // A shuffle from the back: each round swaps place k-1 with a drawn place among the first k.
    // For n = 3, {0, 1, 2} with draws 0 and then 1 becomes {2, 1, 0}, so label 0 shows answer 2.
    for (int k = n; k >= 2; --k)
        std::swap(shown[static_cast<std::size_t>(k - 1)], shown[static_cast<std::size_t>(engine::randomRange(0, k))]);
    // Places left out of the shuffle keep their own number. This gives shown an entry for every
    // label, which the lookup by label in setExamToUIElements depends on.
    for (int i = n; i < static_cast<int>(ansverList.size()); ++i) shown.push_back(i);
}

// The reverse of shown: with {2, 0, 1}, answer 0 stands on label 1. An answer that is not in the
// list is returned unchanged.
int MultipleChoice::shownLabel(int answer) const {
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] == answer) return static_cast<int>(i);
    return answer;
}

// Marks are optional, so a short list, an empty entry or a label out of range is passed over
// quietly.
void MultipleChoice::mark(const std::vector<engine::ObjectRef>& marks, int label, bool on) {
    if (label >= 0 && static_cast<std::size_t>(label) < marks.size() && marks[static_cast<std::size_t>(label)])
        marks[static_cast<std::size_t>(label)]->setActive(on);
}

void MultipleChoice::setExamToUIElements() {
    const MultipleChoiceElements& q = current();
    // Must come before the loop below, which finds the answer for each label through shown.
    drawShownOrder(q);
    questionText->text = q.question;
    if (q.isQuestionImage) questionImage->sprite = q.questionImg;
    questionImage->gameObject().setActive(q.isQuestionImage);
    std::vector<std::string> spoken;
    for (std::size_t i = 0; i < ansverList.size(); ++i) {
        // From here i is the place on the panel and a the answer dealt to it. Widgets are indexed
        // by i and the question's data by a; mixing them would put a picture or word beside the
        // wrong answer.
        const auto a = static_cast<std::size_t>(shown.at(i));
        ansverList[i]->text = a < q.ansverList.size() ? q.ansverList[a] : "";
        const bool picture = a < q.ansverPictures.size() && q.ansverPictures[a];
        if (i < ansverPictureList.size() && ansverPictureList[i]) {
            if (picture) ansverPictureList[i]->sprite = q.ansverPictures[a];
            ansverPictureList[i]->gameObject().setActive(picture);
        }
        // Without a spoken entry the speaker says the visible text, already set for this label
        // above.
        const std::string word = a < q.ansverSpoken.size() ? q.ansverSpoken[a] : ansverList[i]->text;
        spoken.push_back(word);
        if (i < ansverSpeakerList.size() && ansverSpeakerList[i]) ansverSpeakerList[i]->setWord(word);
        mark(ansverTickList, static_cast<int>(i), false);
        mark(ansverCrossList, static_cast<int>(i), false);
    }
    if (feedback) feedback->clear();
    if (ExamsHandler::getSelectedLevel() <= 4) {
        engine::log("LEVEL CHOISE ########################");
        // Needs at least four labels, since at(3) throws otherwise.
        if (engine::GameObject* fourth = ansverList.at(3)->gameObject().parent()) fourth->setActive(false);
        // Cut to the three visible answers, so the hidden fourth is not handed on to be read out.
        spoken.resize(std::min<std::size_t>(spoken.size(), 3));
    }
    if (readAloud) readAloud->setAnswerWords(spoken);
}

// A locked button is drawn greyed, which would hide the colour that tells the answer: the two
// judged buttons are drawn as plain pictures while the others are locked (they are no buttons
// then, and a tap on them finds nothing).
void MultipleChoice::showJudged(int label, const engine::Color& colour) {
    if (engine::UiImage* image = buttonImage(label)) {
        image->color = colour;
        if (auto* button = image->gameObject().getComponent<engine::Button>()) button->enabled = false;
    }
}

// Unlocking also enables the buttons again, because showJudged disables the judged ones and
// setInteractable alone is not relied on to undo that. Empty entries are skipped.
void MultipleChoice::buttonsInteractable(bool on) {
    for (auto& b : ansverButList) {
        if (!b) continue;
        b->setInteractable(on);
        if (on) b->enabled = true;
    }
    if (multipleChoiceOkButton) multipleChoiceOkButton->setInteractable(on);
}

void MultipleChoice::setAnsverIndex(int i) {
    if (notice) return closeNotice();
    // From place to answer: with shown {2, 0, 1}, a tap on button 0 chooses answer 2. Judging
    // compares answers, not places.
    index = i >= 0 && static_cast<std::size_t>(i) < shown.size() ? shown[static_cast<std::size_t>(i)] : i;
    // Locked before judging, so a second tap during the closing delay cannot score again or start
    // another closing routine.
    buttonsInteractable(false);
    controlAnsver();
}

// Works on index, which setAnsverIndex has already turned into the question's own numbering. Both
// labels to be coloured are found by going back through shownLabel. The right answer is marked in
// either case, the chosen one in addition only when it was wrong.
void MultipleChoice::controlAnsver() {
    const MultipleChoiceElements& q = current();
    const bool right = index == q.trueAnsverIndex;
    const int rightLabel = shownLabel(q.trueAnsverIndex);
    showJudged(rightLabel, green);
    mark(ansverTickList, rightLabel, true);
    if (right) {
        engine::log("true ansver");
        setScore();
        SoundManager::instance->playSound(0, false);
    } else {
        engine::log("false ansver");
        const int chosen = shownLabel(index);
        showJudged(chosen, red);
        mark(ansverCrossList, chosen, true);
        SoundManager::instance->playSound(2, false);
    }
    // A question without an id changes nothing here, as answered ignores ids that are not
    // well-formed.
    MissedQuestions(ExamsHandler::getSelectedLevel()).answered(q.id, right);
    SoundManager::instance->stopSound(4);
    if (feedback) feedback->show(right, q.explanation);
    startRoutine(_closePanel());
}

// No total is kept here; the points leave as an event.
void MultipleChoice::setScore() { LevelEvents::pointsEarned.invoke(rightPoints); }

// The index moves on only after the closing event, so current() still gives the answered question
// while that event is handled. The buttons stay locked through the whole wait and are released
// last, ready for the next opening.
engine::Routine MultipleChoice::_closePanel() {
    co_await wait(closeDelay);
    LevelEvents::examPanel.invoke(ExamPanel::multipleChoice, false);
    ++bufferLevelIndex;
    buttonsInteractable(true);
}
