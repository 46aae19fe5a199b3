#pragma once
// Hands out the exam kinds of a level: on its first frame it makes one name per question that
// the selected level has in the three kinds ("multipleChoice", "draganddrop", "gapFill"),
// shuffles them and renames the level's exam stations in order, so every question is met at
// exactly one station. Stations beyond the names keep their own names. A level without a single
// question to ask gets an ExamNotice on every station instead.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

class ExamsHandler : public engine::Instance<ExamsHandler> {
public:
    std::vector<engine::ObjectRef> questionsTableList;
    std::vector<std::string> questionTableNames;

    // First frame, after every exam behaviour is there (they register on creation) and after the
    // level scene stored the level it plays (ChapterSave, before this in the scene).
    void start() override;
    void prepareQuestionTables();
    // The stored level, repaired as the level scene plays it (readStoredLevel).
    static int getSelectedLevel();
    // True the first time only: one notice a run is enough for a child.
    bool takeNotice() { return !std::exchange(noticeGiven, true); }

private:
    void clearList() { questionTableNames.clear(); }
    void addTableName(const std::string& name, int size);
    void randomQuestion();
    void findExamTable();
    void noticeStations();

    std::string bufferQuestionName;
    bool noticeGiven = false;
};
