#pragma once
// One level's questions as a teacher writes them in content/questions/levelN.json (the format is
// in content/questions/README.md). Pictures stay as written: an emoji ("🍎") or the short name of
// a picture the asset generator draws ("level/heart"); see bank_picture.h.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct BankMultipleChoice {
    std::string question;
    std::vector<std::string> answers;  // 3 up to level 4, 4 from level 5 on
    int right = 0;                     // index into answers
    std::string picture;               // empty: none
};

struct BankGapFill {
    std::string question;
    std::vector<std::string> pieces;  // three pictures
    int right = 0;                    // the one that fills the gap
    std::optional<engine::Vec2> gap;  // the gap's place on the panel; none: where the panel has it
};

struct BankDragAndDrop {
    std::string question;
    std::vector<std::string> pieces;  // piece a belongs on target a
    std::vector<std::string> targets;
};

struct QuestionBank {
    std::string file;
    int level = 0;
    std::vector<BankMultipleChoice> multipleChoice;
    std::vector<BankGapFill> gapFill;
    std::vector<BankDragAndDrop> dragAndDrop;

    std::size_t questionCount() const { return multipleChoice.size() + gapFill.size() + dragAndDrop.size(); }
};

// The answer labels a multiple-choice question fills at a level: the fourth appears from level 5.
inline int answersAtLevel(int level) { return level <= 4 ? 3 : 4; }

// Pieces and targets on the gap-fill and drag-and-drop panels.
inline constexpr int piecesPerQuestion = 3;
