#include "game/exams/exams_handler.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "game/core/stored_level.h"
#include "game/exams/exam_drag_and_drop.h"
#include "game/exams/exam_notice.h"
#include "game/exams/exam_shuffle.h"
#include "game/exams/gap_fill.h"
#include "game/exams/multiple_choice.h"
#include "game/player/player_trigger.h"

namespace {
const bool registered = engine::registerComponent<ExamsHandler>("ExamsHandler", [](auto& t) {
    t.field("questionsTableList", &ExamsHandler::questionsTableList);
    t.field("questionTableNames", &ExamsHandler::questionTableNames);
});
}  // namespace

// The exams may wake before the level flow: they read the level as the flow will play it, not a
// 9 or a stray value that the flow is about to repair.
int ExamsHandler::getSelectedLevel() { return readStoredLevel().level; }

void ExamsHandler::start() {
    // Names that came with the scene data are dropped here.
    questionTableNames = {};
    prepareQuestionTables();
}

void ExamsHandler::prepareQuestionTables() {
    clearList();
    // A scene without one of the panels (the exams being laid out, a test's) asks none of its kind.
    // The panels take the level's questions here, not on their own first frame: the level scene
    // stores the level it plays (a fresh device's, or level 1 again after the last) on its first
    // frame too, after theirs and before this one.
    if (MultipleChoice::instance) {
        MultipleChoice::instance->prepareLevel();
        addTableName(TriggerObject::multipleChoice, MultipleChoice::instance->getQuestionCount());
    }
    if (ExamDragAndDrop::instance) {
        ExamDragAndDrop::instance->prepareLevel();
        addTableName(TriggerObject::draganddrop, ExamDragAndDrop::instance->getQuestionCount());
    }
    if (GapFill::instance) {
        GapFill::instance->prepareLevel();
        addTableName(TriggerObject::gapFill, GapFill::instance->getQuestionCount());
    }
    randomQuestion();
    findExamTable();
    // The notice is shown on the multiple-choice panel; a scene without one lays out no exams.
    if (questionTableNames.empty() && MultipleChoice::instance) noticeStations();
}

void ExamsHandler::addTableName(const std::string& name, int size) {
    // One entry per question: counts of 2, 1 and 1 give four names, two of them equal.
    for (int i = 0; i < size; ++i) questionTableNames.push_back(name);
}

void ExamsHandler::randomQuestion() { ::randomQuestion(questionTableNames, bufferQuestionName); }

void ExamsHandler::noticeStations() {
    engine::log("level " + std::to_string(getSelectedLevel()) + " has no question to ask; its stations show a notice");
    for (auto& station : questionsTableList)
        if (station && !station->getComponent<ExamNotice>()) station->addComponent<ExamNotice>();
}

void ExamsHandler::findExamTable() {
    // Stops at the shorter list: with 16 stations and 12 names, stations 12 to 15 are not renamed.
    // An empty station reference is passed over together with its name.
    for (std::size_t a = 0; a < questionsTableList.size() && a < questionTableNames.size(); ++a)
        if (questionsTableList[a]) questionsTableList[a]->setName(questionTableNames[a]);
}
