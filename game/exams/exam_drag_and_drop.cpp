/*
 * Runs a level's drag-and-drop questions: it builds and shuffles one list, walks it forward with
 * bufferLevelIndex, lays the current question out on three pieces and three targets, and records
 * the answer. After awake has filled the list, prepareLevel picks the first question, resetPoints
 * lays it out before the panel is shown, judged takes the drops and levelIndexIncrease moves on.
 * Piece a, target holder a and picture a of both picture lists belong together, so the random
 * draws change only places and leave the order of those lists alone.
 */
#include "game/exams/exam_drag_and_drop.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/banks/bank_picture.h"
#include "game/banks/question_banks.h"
#include "game/exams/drag_and_drop.h"
#include "game/exams/exam_feedback.h"
#include "game/exams/exam_shuffle.h"
#include "game/exams/exams_handler.h"
#include "game/exams/missed_questions.h"
#include "game/exams/piece_caption.h"

namespace {
// The flag matters for its initialiser, which registers both types while statics are set up.
// Because of the &&, the component is registered only if registering the record gave true.
const bool registered =
    engine::registerRecord<ExamDragAndDropElements>(
        "ExamDragAndDropElements",
        [](auto& t) {
            t.field("question", &ExamDragAndDropElements::question);
            t.field("movementObject", &ExamDragAndDropElements::movementObject, engine::ListLength{3});
            t.field("fixedObject", &ExamDragAndDropElements::fixedObject, engine::ListLength{3});
            t.field("level", &ExamDragAndDropElements::level);
            t.field("id", &ExamDragAndDropElements::id);
            t.field("explanation", &ExamDragAndDropElements::explanation);
        }) &&
    engine::registerComponent<ExamDragAndDrop>("ExamDragAndDrop", [](auto& t) {
        // resetPoints and mixQuestion read the four scene lists at 0 to 2 through at(), which
        // throws on a shorter list.
        t.field("randomEndPoint", &ExamDragAndDrop::randomEndPoint, engine::ListLength{3, 3});
        t.field("fixedObjects", &ExamDragAndDrop::fixedObjects, engine::ListLength{3, 3});
        t.field("dragDropObjects", &ExamDragAndDrop::dragDropObjects, engine::ListLength{3, 3});
        t.field("startPoints", &ExamDragAndDrop::startPoints, engine::ListLength{3, 3});
        t.field("pieceCaptions", &ExamDragAndDrop::pieceCaptions, engine::ListLength{0, 3});
        t.field("targetCaptions", &ExamDragAndDrop::targetCaptions, engine::ListLength{0, 3});
        t.field("dragAndDropList", &ExamDragAndDrop::dragAndDropList);
        t.field("question", &ExamDragAndDrop::question);
        t.field("questionBanks", &ExamDragAndDrop::questionBanks);
        t.field("feedback", &ExamDragAndDrop::feedback);
    });

// The crosses are seen for this long before the wrong pieces go to their own targets.
constexpr float markTime = 1.0f;

// Gives one sprite per picture in the same order; the match between piece a and target a rests on
// that order.
std::vector<engine::Sprite> sprites(const std::vector<std::string>& pictures) {
    std::vector<engine::Sprite> out;
    for (const std::string& p : pictures) out.push_back(engine::loadSprite(pictureSprite(p)));
    return out;
}
}  // namespace

// The braces fill ExamDragAndDropElements by position, so a member added or moved in the struct
// has to be matched here. The shuffle comes last, so that bank questions and the scene's own are
// mixed together.
void ExamDragAndDrop::awake() {
    for (const QuestionBank& bank : loadQuestionBanks(questionBanks))
        for (const BankDragAndDrop& q : bank.dragAndDrop)
            dragAndDropList.push_back({q.question, sprites(choicePictures(q.pieces)),
                                       sprites(choicePictures(q.targets)), bank.level, q.id, q.explanation,
                                       choiceCaptions(q.pieces), choiceCaptions(q.targets)});
    randomQuestion();
}

void ExamDragAndDrop::randomQuestion() { ::randomQuestion(dragAndDropList, bufferQuestion); }

void ExamDragAndDrop::start() { bufferIndexList.clear(); }

// The search starts from index 0 and comes after askMissedFirst has had the list, since
// bufferLevelIndex is a position in that list and would point at another question if the order
// changed later.
void ExamDragAndDrop::prepareLevel() {
    bufferLevelIndex = 0;
    askMissedFirst(dragAndDropList, ExamsHandler::getSelectedLevel());
    prepareQuestion();
}

int ExamDragAndDrop::getQuestionCount() {
    questionCount = 0;
    const int level = ExamsHandler::getSelectedLevel();
    for (const auto& q : dragAndDropList)
        if (q.level == level) ++questionCount;
    return questionCount;
}

// The search includes bufferLevelIndex itself, so a used question must be stepped over first. With
// questions of levels 1, 2, 1 and level 1 selected it stops at 0; levelIndexIncrease then starts
// it at 1 and it stops at 2. If nothing matches, the index and the text stay as they are.
void ExamDragAndDrop::prepareQuestion() {
    const int level = ExamsHandler::getSelectedLevel();
    for (std::size_t i = static_cast<std::size_t>(bufferLevelIndex); i < dragAndDropList.size(); ++i) {
        if (dragAndDropList[i].level != level) continue;
        bufferLevelIndex = static_cast<int>(i);
        question->text = dragAndDropList[i].question;
        return;
    }
}

void ExamDragAndDrop::levelIndexIncrease() {
    ++bufferLevelIndex;
    prepareQuestion();
}

// Wrong pieces are gathered drop by drop, and nothing is recorded or said until the drop flagged
// as last. One wrong piece makes the whole question wrong.
void ExamDragAndDrop::judged(DragAndDrop& piece, bool right, bool last) {
    if (!right) wrongPieces.push_back(&piece);
    if (!last) return;
    const bool allRight = wrongPieces.empty();
    // With the index past the end of the list, q is null: nothing is recorded and the feedback
    // gets an empty explanation.
    const ExamDragAndDropElements* q = static_cast<std::size_t>(bufferLevelIndex) < dragAndDropList.size()
                                           ? &dragAndDropList[static_cast<std::size_t>(bufferLevelIndex)]
                                           : nullptr;
    if (q) MissedQuestions(ExamsHandler::getSelectedLevel()).answered(q->id, allRight);
    if (feedback) feedback->show(allRight, q ? q->explanation : "");
    // The exchange hands the list to the routine and leaves the member empty. The routine holds
    // its own copy, so a resetPoints during its wait can't empty the list it walks.
    if (!allRight) startRoutine(_showRightTargets(std::exchange(wrongPieces, {})));
}

engine::Routine ExamDragAndDrop::_showRightTargets(std::vector<DragAndDrop*> wrong) {
    co_await wait(markTime);
    // A DragAndDrop doesn't know its index, so its object is looked up among the pieces; the index
    // found there is also that of its own target holder.
    for (DragAndDrop* piece : wrong)
        for (std::size_t a = 0; a < dragDropObjects.size() && a < fixedObjects.size(); ++a)
            if (dragDropObjects[a].get() == &piece->gameObject()) {
                piece->gameObject().setPosition(fixedObjects[a]->position());
            }
}

// Order matters here: the places are set back to -1 and randomIndex to 0 before the targets are
// drawn, and the pieces' starts are drawn before the pieces are moved to them. The target areas
// are switched on again as well, so that they can take a piece for the new question.
void ExamDragAndDrop::resetPoints() {
    wrongPieces.clear();
    if (feedback) feedback->clear();
    randomIndex = 0;
    bufferIndexList.clear();
    for (std::size_t a = 0; a < 3; ++a) {
        bufferIndexList.push_back(-1);
        const engine::Vec3 start = startPoints.at(a)->position();
        if (DragAndDrop* d = dragDropObjects.at(a)->getComponent<DragAndDrop>())
            d->setFixedObjectTriggerStatu(false, start);
        if (auto* area = fixedObjects.at(a)->childAt(0).getComponent<engine::Collider2D>()) area->setEnabled(true);
    }
    mixQuestion();
    randomSetPositionDragAndDrop();
    // The pieces' places are drawn too: neither a piece's place nor a target's tells its match.
    pieceStarts.clear();
    for (std::size_t a = 0; a < dragDropObjects.size(); ++a) pieceStarts.push_back(a);
    // Shuffles from the end down: with three pieces, k = 3 swaps slot 2 with one of slots 0 to 2,
    // then k = 2 swaps slot 1 with slot 0 or 1. The upper bound of randomRange is not drawn, so
    // the index stays inside the list.
    for (std::size_t k = pieceStarts.size(); k >= 2; --k)
        std::swap(pieceStarts[k - 1],
                  pieceStarts[static_cast<std::size_t>(engine::randomRange(0, static_cast<int>(k)))]);
    for (std::size_t a = 0; a < dragDropObjects.size(); ++a) dragDropObjects[a]->setPosition(startOf(a));
}

// Until the first resetPoints has drawn the starts, pieceStarts is empty and a piece falls back to
// the start point of its own index.
engine::Vec3 ExamDragAndDrop::startOf(std::size_t piece) const {
    return startPoints.at(piece < pieceStarts.size() ? pieceStarts[piece] : piece)->position();
}

// Loads the question at bufferLevelIndex; at() throws if that index is past the list or a question
// has fewer than three pictures. Target pictures go on child 0 of the holder, piece pictures on
// the piece itself.
void ExamDragAndDrop::mixQuestion() {
    const ExamDragAndDropElements& q = dragAndDropList.at(static_cast<std::size_t>(bufferLevelIndex));
    for (std::size_t a = 0; a < 3; ++a) {
        fixedObjects.at(a)->childAt(0).requireComponent<engine::UiImage>().sprite = q.fixedObject.at(a);
        dragDropObjects.at(a)->requireComponent<engine::UiImage>().sprite = q.movementObject.at(a);
    }
    showCaptions(pieceCaptions, q.movementCaptions);
    showCaptions(targetCaptions, q.fixedCaptions);
}

void ExamDragAndDrop::randomSetPositionDragAndDrop() {
    const int points = static_cast<int>(randomEndPoint.size());
    // Draws until each target has a place of its own, drawing again when a place is taken. Draws
    // of 2, 2, 0, 1 give the places 2, 0, 1, so target 0 goes to end point 2. The -1 entries can't
    // equal a draw and so block no place.
    while (randomIndex < points) {
        randomValue = engine::randomRange(0, points);
        if (std::find(bufferIndexList.begin(), bufferIndexList.end(), randomValue) != bufferIndexList.end()) continue;
        bufferIndexList[static_cast<std::size_t>(randomIndex)] = randomValue;
        ++randomIndex;
    }
    for (std::size_t i = 0; i < bufferIndexList.size(); ++i) {
        engine::log(std::to_string(bufferIndexList[i]));
        fixedObjects.at(i)->setPosition(randomEndPoint.at(static_cast<std::size_t>(bufferIndexList[i]))->position());
    }
}

void ExamDragAndDrop::resetDragAndDropPosition() {
    for (std::size_t a = 0; a < dragDropObjects.size(); ++a) {
        DragAndDrop* d = dragDropObjects[a]->getComponent<DragAndDrop>();
        // Only pieces whose triggerStatus is false go back to the start drawn for them; the others
        // stay where they are.
        if (d && !d->triggerStatus) dragDropObjects[a]->setPosition(startOf(a));
    }
}

void ExamDragAndDrop::triggerStatus() {
    for (auto& piece : dragDropObjects)
        if (DragAndDrop* d = piece->getComponent<DragAndDrop>()) d->triggerStatus = false;
}
