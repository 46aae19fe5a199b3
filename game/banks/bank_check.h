#pragma once
// The question banks' part of `bilgiyolu --check-content`: every bank in DIR/questions read as
// the game reads it, one finding per slip, naming the file, the question and the field. With the
// build's assets folder it also finds every emoji picture and read-aloud clip of the banks that
// the build has not made; and it keeps each level's balance for the report.
#include <string>
#include <vector>

// What a teacher looks at to see that a level is varied, from the questions that read well.
struct LevelBalance {
    int level = 0;
    int multipleChoice = 0;
    int gapFill = 0;
    int dragAndDrop = 0;
    int answerButtons = 0;              // 3 up to level 4, 4 from level 5 on
    std::vector<int> rightButtons;      // per multiple-choice question, counted from 1 as a child sees them
    std::vector<std::string> pictures;  // each once, in the order the bank first uses them
};

struct BankCheck {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<LevelBalance> balance;  // one per bank read, by level
    int banks = 0;
    int questions = 0;
};

// `stations`: the exam stations of the level scene, each asking one question, so each bank must
// hold at least that many (0: not known, not checked). `builtAssets` empty: the pictures and clips made at build time
// are not looked for.
BankCheck checkBanks(const std::string& contentDir, int stations, const std::string& builtAssets = "");

// The balance table, one line per level, in Markdown so that it pastes into a note as it is.
std::string balanceTable(const std::vector<LevelBalance>& levels);
