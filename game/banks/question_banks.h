#pragma once
// The banks of every level that has one, for the exam panels: `folder` is looked up like other
// content ("questions" is content/questions). An empty folder gives none. A question with a
// slip is left out, and the checker's line for it goes to the log once a run; the bank's other
// questions still play. A file that is no bank at all is left out whole, with its line.
#include <string>
#include <vector>

#include "game/banks/question_bank.h"

std::vector<QuestionBank> loadQuestionBanks(const std::string& folder);
