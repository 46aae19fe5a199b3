#pragma once
// `bilgiyolu --check-content [DIR] [--assets BUILT] [--report]`: checks every question bank in
// DIR/questions (DIR defaults to the game's own content folder) and prints one line per finding,
// naming the file, the question and the field; any finding makes the exit status 2. With
// `--assets BUILT` (the build's assets folder) it also finds every emoji picture and read-aloud
// clip of the banks that the build has not made. With --report it also prints each level's
// balance as a table: the kinds, the buttons of the right multiple-choice answers and the
// pictures used.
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

struct ContentCheck {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<LevelBalance> balance;  // one per bank read, by level
    int banks = 0;
    int questions = 0;
};

// `builtAssets` empty: the pictures and clips made at build time are not looked for.
ContentCheck checkContent(const std::string& contentDir, const std::string& builtAssets = "");

// The balance table, one line per level, in Markdown so that it pastes into a note as it is.
std::string balanceTable(const std::vector<LevelBalance>& levels);

// The command: `args` are those after --check-content. Returns the exit status.
int checkContentCommand(const std::vector<std::string>& args);
