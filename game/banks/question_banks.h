#pragma once
// The banks of every level that has one, for the exam panels: `folder` is looked up like other
// content ("questions" is content/questions). An empty folder gives none; a bank with a slip is
// a QuestionBankError with the checker's line.
#include <string>
#include <vector>

#include "game/banks/question_bank.h"

std::vector<QuestionBank> loadQuestionBanks(const std::string& folder);
