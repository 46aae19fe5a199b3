#pragma once
// The question banks' part of `bilgiyolu --check-content`: every bank in DIR/questions read as
// the game reads it, one finding per slip, naming the file, the question and the field. With the
// build's assets folder it also finds every emoji picture and read-aloud clip of the banks that
// the build has not made; and it keeps each level's balance for the report.
#include <map>
#include <string>
#include <vector>

// What a teacher looks at to see that a level is varied, from the questions that read well.
struct LevelBalance {
    int level = 0;
    int multipleChoice = 0;
    int gapFill = 0;
    int dragAndDrop = 0;
    int answerButtons = 0;                // 3 up to level 4, 4 from level 5 on
    std::vector<int> rightButtons;        // per multiple-choice question, counted from 1 as a child sees them
    std::vector<std::string> pictures;    // each once, in the order the bank first uses them
    std::map<int, int> grades;            // questions per grade written (0: none written)
    std::map<std::string, int> subjects;  // questions per subject written ("" : none written)
    int words = 0;                        // in all the questions' texts, for the mean a child reads
};

struct BankCheck {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<LevelBalance> balance;  // one per bank read, by level
    int banks = 0;
    int questions = 0;
};

// `stations`: the exam stations of the level scene, each asking one question of a kind drawn at
// random, so each bank must hold at least that many of every kind (0: not known, not checked).
// `builtAssets` empty: the pictures and clips made at build time are not looked for. Besides the
// banks, DIR/questions may hold pronunciation.json (pronunciation.h), checked as well.
BankCheck checkBanks(const std::string& contentDir, int stations, const std::string& builtAssets = "");

// The balance tables, one line per level each, in Markdown so that they paste into a note as they
// are: the kinds with the right answers' buttons and the pictures; then the grades, the subjects
// and the mean words a question asks a child to read.
std::string balanceTable(const std::vector<LevelBalance>& levels);

// The words of a question's text, numbers included: a gap ("____") or a sign ("+", "?") is none.
int wordCount(const std::string& text);
