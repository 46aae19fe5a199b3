/*
 * Runs the gap-fill questions of a level: three pieces, one gap, and one piece that is right by
 * its name in the scene. awake turns the bank questions into list entries whose right picture lies
 * on that piece, and prepareLevel collects the selected level's questions and loads the first.
 * After a drop, judged records the answer and, if it was wrong, has the right piece put in the
 * gap; resetQuestion then clears the panel and loads the next question. bufferIndexList holds the
 * start place drawn for each piece.
 */
#include "game/exams/gap_fill.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/banks/bank_picture.h"
#include "game/banks/question_banks.h"
#include "game/core/level_events.h"
#include "game/exams/drag_and_drop.h"
#include "game/exams/exam_feedback.h"
#include "game/exams/exam_shuffle.h"
#include "game/exams/exams_handler.h"
#include "game/exams/missed_questions.h"
#include "game/exams/piece_caption.h"

namespace {
const bool registered =
    engine::registerRecord<GapFillElements>("GapFillElements",
                                            [](auto& t) {
                                                t.field("question", &GapFillElements::question);
                                                t.field("movementObject", &GapFillElements::movementObject);
                                                t.field("gapFillPosition", &GapFillElements::gapFillPosition);
                                                t.field("level", &GapFillElements::level);
                                                t.field("id", &GapFillElements::id);
                                                t.field("explanation", &GapFillElements::explanation);
                                            }) &&
    engine::registerComponent<GapFill>("GapFill", [](auto& t) {
        t.field("fixedObject", &GapFill::fixedObject);
        t.field("dragAndDropList", &GapFill::dragAndDropList, engine::ListLength{3, 3});
        t.field("startPoints", &GapFill::startPoints, engine::ListLength{3, 3});
        t.field("pieceCaptions", &GapFill::pieceCaptions, engine::ListLength{0, 3});
        t.field("gapFillQuestionList", &GapFill::gapFillQuestionList);
        t.field("questionText", &GapFill::questionText);
        t.field("questionBanks", &GapFill::questionBanks);
        t.field("feedback", &GapFill::feedback);
    });

// The wrong piece's cross is seen for this long before the right piece takes the gap.
constexpr float markTime = 1.0f;
}  // namespace

// The right piece is set by names, not by the question: a piece called "b" fits a target called
// "bFixed". With pieces a, b, c and that target the result is 1; if no name fits, it is 0.
// Renaming a piece or the target in the scene therefore changes which piece counts as right.
int GapFill::rightPiece() const {
    const std::string& target = fixedObject->childAt(0).name();
    for (std::size_t i = 0; i < dragAndDropList.size(); ++i)
        if (dragAndDropList[i]->gameObject().name() + "Fixed" == target) return static_cast<int>(i);
    return 0;
}

void GapFill::awake() {
    const std::vector<QuestionBank> banks = loadQuestionBanks(questionBanks);
    if (!banks.empty()) {
        const int right = rightPiece();
        engine::GameObject* holder = fixedObject->parent();
        // The gap is stored as a local position, so the parent's position is taken off: a bank gap
        // at x 5 under a parent at x 2 gives 3. Without a parent the origin is zero and the value
        // stays as it is.
        const engine::Vec3 origin = holder ? holder->position() : engine::Vec3{};
        for (const QuestionBank& bank : banks)
            for (const BankGapFill& q : bank.gapFill) {
                GapFillElements e;
                e.question = q.question;
                e.level = bank.level;
                e.id = q.id;
                e.explanation = q.explanation;
                // A question without a gap of its own keeps the place the holder has in the scene,
                // read here before setSpriteToImage moves it.
                e.gapFillPosition = fixedObject->localPosition();
                if (q.gap) e.gapFillPosition = {q.gap->x - origin.x, q.gap->y - origin.y, 0};
                std::vector<std::string> pictures = choicePictures(q.pieces);
                std::vector<ChoiceCaption> captions = choiceCaptions(q.pieces);
                // Moves the right picture onto the piece that is right by name. If that is piece 1
                // and the bank's right choice is 2, pictures a, b, c become a, c, b. The captions
                // need the same swap, or the words would stand on the wrong pictures.
                std::swap(pictures[static_cast<std::size_t>(q.right)], pictures[static_cast<std::size_t>(right)]);
                std::swap(captions[static_cast<std::size_t>(q.right)], captions[static_cast<std::size_t>(right)]);
                e.movementCaptions = std::move(captions);
                for (const std::string& p : pictures) e.movementObject.push_back(engine::loadSprite(pictureSprite(p)));
                gapFillQuestionList.push_back(std::move(e));
            }
    }
    randomQuestion();
}

void GapFill::randomQuestion() { ::randomQuestion(gapFillQuestionList, bufferQuestion); }

void GapFill::start() {
    bufferIndexList.assign(3, -1);
    randomSetPositionDragAndDrop();
}

// The list goes through askMissedFirst before prepareQuestion notes positions in it; a later
// change of order would make those positions point at other questions. The old positions are
// cleared first because prepareQuestion only appends.
void GapFill::prepareLevel() {
    bufferQuestionIndex.clear();
    bufferLevelIndex = 0;
    askMissedFirst(gapFillQuestionList, ExamsHandler::getSelectedLevel());
    prepareQuestion();
    setSpriteToImage();
}

int GapFill::getQuestionCount() {
    questionCount = 0;
    const int level = ExamsHandler::getSelectedLevel();
    for (const auto& q : gapFillQuestionList)
        if (q.level == level) ++questionCount;
    return questionCount;
}

// Here bufferLevelIndex counts within bufferQuestionIndex, not within the whole list as in
// ExamDragAndDrop. With questions of levels 2, 1, 1, 2 and level 1 selected the positions are 1
// and 2, so a bufferLevelIndex of 1 means question 2 of the list.
void GapFill::prepareQuestion() {
    const int level = ExamsHandler::getSelectedLevel();
    for (std::size_t i = 0; i < gapFillQuestionList.size(); ++i)
        if (gapFillQuestionList[i].level == level) bufferQuestionIndex.push_back(static_cast<int>(i));
}

// Null once the level's questions are used up, or when it has none; judged then records nothing
// and gives the feedback an empty explanation.
const GapFillElements* GapFill::asked() const {
    if (bufferLevelIndex < 0 || static_cast<std::size_t>(bufferLevelIndex) >= bufferQuestionIndex.size())
        return nullptr;
    return &gapFillQuestionList.at(
        static_cast<std::size_t>(bufferQuestionIndex[static_cast<std::size_t>(bufferLevelIndex)]));
}

// Has to run before resetQuestion, which moves the index on, or the answer would be noted for the
// next question.
void GapFill::judged(DragAndDrop& piece, bool right) {
    const GapFillElements* q = asked();
    if (q) MissedQuestions(ExamsHandler::getSelectedLevel()).answered(q->id, right);
    if (feedback) feedback->show(right, q ? q->explanation : "");
    if (!right) startRoutine(_showRightPiece(&piece));
}

engine::Routine GapFill::_showRightPiece(DragAndDrop* wrong) {
    co_await wait(markTime);
    const auto right = static_cast<std::size_t>(rightPiece());
    // Sends the wrong piece back to the start drawn for it, so that the gap is free before the
    // right piece is put there.
    for (std::size_t i = 0; i < dragAndDropList.size() && i < bufferIndexList.size(); ++i)
        if (&dragAndDropList[i]->gameObject() == &wrong->gameObject())
            wrong->gameObject().setPosition(startPoints.at(static_cast<std::size_t>(bufferIndexList[i]))->position());
    engine::GameObject& piece = dragAndDropList.at(right)->gameObject();
    piece.setPosition(fixedObject->position());
    // The right piece's child 0 is shown with it, and resetQuestion hides that child again on all
    // pieces.
    piece.childAt(0).setActive(true);
}

void GapFill::setSpriteToImage() {
    // Past the level's last question (or in a level without one) nothing is loaded: the old
    // question stays, as it will not be asked again.
    if (bufferLevelIndex < 0 || static_cast<std::size_t>(bufferLevelIndex) >= bufferQuestionIndex.size()) return;
    const GapFillElements& q = gapFillQuestionList.at(
        static_cast<std::size_t>(bufferQuestionIndex[static_cast<std::size_t>(bufferLevelIndex)]));
    fixedObjectPosition(q.gapFillPosition);
    questionText->text = q.question;
    // A scene's own question may name fewer pictures than there are pieces: those keep theirs.
    for (std::size_t i = 0; i < dragAndDropList.size() && i < q.movementObject.size(); ++i)
        dragAndDropList[i]->sprite = q.movementObject[i];
    showCaptions(pieceCaptions, q.movementCaptions);
}

void GapFill::fixedObjectPosition(engine::Vec3 position) { fixedObject->setLocalPosition(position); }

void GapFill::randomSetPositionDragAndDrop() {
    const int points = static_cast<int>(startPoints.size());
    // Needs randomIndex at 0 and one -1 entry per start point to draw anew; after a full draw
    // randomIndex equals the number of points, and the loop is skipped. Taken places are drawn
    // again: 1, 1, 2, 0 puts the pieces on starts 1, 2, 0.
    while (randomIndex < points) {
        randomValue = engine::randomRange(0, points);
        if (std::find(bufferIndexList.begin(), bufferIndexList.end(), randomValue) != bufferIndexList.end()) continue;
        bufferIndexList[static_cast<std::size_t>(randomIndex)] = randomValue;
        ++randomIndex;
    }
    for (std::size_t i = 0; i < bufferIndexList.size(); ++i)
        dragAndDropList[i]->gameObject().setPosition(
            startPoints.at(static_cast<std::size_t>(bufferIndexList[i]))->position());
}

void GapFill::resetPositionDragAndDrop() {
    // While dropJudged is set the pieces stay put, so a judged piece isn't pulled out of the gap.
    if (dropJudged) return;
    for (std::size_t i = 0; i < startPoints.size(); ++i)
        dragAndDropList[i]->gameObject().setPosition(
            startPoints.at(static_cast<std::size_t>(bufferIndexList.at(i)))->position());
}

// Clears the answered question and loads the next. The places become -1 and randomIndex 0 for the
// draw at the end; until then each piece stands on the start point of its own index.
void GapFill::resetQuestion() {
    bufferIndexList.clear();
    randomIndex = 0;
    for (std::size_t a = 0; a < startPoints.size(); ++a) {
        engine::GameObject& piece = dragAndDropList[a]->gameObject();
        const engine::Vec3 start = startPoints[a]->position();
        if (DragAndDrop* d = piece.getComponent<DragAndDrop>()) d->setFixedObjectTriggerStatu(false, start);
        piece.setPosition(start);
        bufferIndexList.push_back(-1);
    }
    dropJudged = false;
    for (auto& image : dragAndDropList) image->gameObject().childAt(0).setActive(false);
    if (feedback) feedback->clear();
    // The target's area follows this component's own enabled flag, so it stays off while the
    // component is disabled.
    if (auto* target = fixedObject->childAt(0).getComponent<engine::Collider2D>()) target->setEnabled(enabled);
    LevelEvents::examPanel.invoke(ExamPanel::gapFill, false);
    // After the last question the index runs past bufferQuestionIndex: setSpriteToImage returns at
    // once and the old question stays loaded, but the pieces still get new places.
    ++bufferLevelIndex;
    setSpriteToImage();
    randomSetPositionDragAndDrop();
}
