#include "game/banks/question_banks.h"

#include "engine/core/paths.h"
#include "game/banks/question_bank_reader.h"

std::vector<QuestionBank> loadQuestionBanks(const std::string& folder) {
    std::vector<QuestionBank> banks;
    if (folder.empty()) return banks;
    for (int level = 1; level <= 8; ++level)
        if (auto path = engine::findAsset(folder + "/level" + std::to_string(level) + ".json"))
            banks.push_back(loadQuestionBank(*path));
    return banks;
}
