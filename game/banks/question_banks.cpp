#include "game/banks/question_banks.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/statics.h"
#include "game/banks/question_bank_reader.h"

namespace {

// Each panel reads the banks, and every level start reads them again: a finding is worth one
// line in the log, not one for every reading.
std::set<std::string> reported;
const engine::StaticReset reset{[] { reported.clear(); }};

void report(const std::string& line) {
    if (reported.insert(line).second) engine::log(line);
}

// What a child can play of the bank at `path`: a question with a mistake is left out and the
// others still play; a file that is no bank at all gives none.
std::optional<QuestionBank> playableBank(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        report(path + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    BankReading r = readQuestionBank(text.str(), path);
    for (const std::string& finding : r.findings) report(finding);
    if (!r.readable) return std::nullopt;
    return std::move(r.bank);
}

}  // namespace

std::vector<QuestionBank> loadQuestionBanks(const std::string& folder) {
    std::vector<QuestionBank> banks;
    if (folder.empty()) return banks;
    for (int level = 1; level <= 8; ++level)
        if (auto path = engine::findAsset(folder + "/level" + std::to_string(level) + ".json"))
            if (auto bank = playableBank(*path)) banks.push_back(std::move(*bank));
    return banks;
}
