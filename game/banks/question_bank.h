#pragma once
// One level's questions as a teacher writes them in content/questions/levelN.json (the format is
// in content/questions/README.md). Pictures stay as written: an emoji ("🍎") or the short name of
// a picture the asset generator draws ("level/heart"); see bank_picture.h.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

// What a child picks or drags: a word, a picture, or both. A pre-reader picks by the picture; the
// read-aloud says `say` (left out: the word). A colour written as a colour word ({"colour":
// "yeşil"}) becomes its word with the generator's swatch of it, so no child tells colours apart
// by hue alone.
struct BankChoice {
    std::string text;     // empty: a picture alone
    std::string picture;  // empty: a word alone
    std::string say;      // empty: the text is said (a picture alone without it is not named)

    const std::string& spoken() const { return say.empty() ? text : say; }
    bool operator==(const BankChoice&) const = default;
};

// What every question carries beside its kind's own fields, for the teacher's view and for the
// questions a child missed to come back.
struct BankQuestion {
    std::string id;  // stable and unique over all levels: a child's missed list keeps it
    std::string question;
    int grade = 0;            // 1 to 4; 0: not written
    std::string subject;      // "Türkçe", "Matematik", "Hayat Bilgisi", "Fen Bilimleri"
    std::string skill;        // a short tag: "toplama-100", "eş anlamlı"
    std::string explanation;  // one short sentence shown and read after the answer; may be empty
    std::string hint;         // may be empty
};

struct BankMultipleChoice : BankQuestion {
    std::vector<BankChoice> answers;  // 3 up to level 4, 4 from level 5 on
    int right = 0;                    // index into answers, as written (the panel shuffles)
    std::string picture;              // empty: none
};

struct BankGapFill : BankQuestion {
    std::vector<BankChoice> pieces;   // three, each with a picture
    int right = 0;                    // the one that fills the gap
    std::optional<engine::Vec2> gap;  // the gap's place on the panel; none: where the panel has it
};

struct BankDragAndDrop : BankQuestion {
    std::vector<BankChoice> pieces;  // piece a belongs on target a
    std::vector<BankChoice> targets;
    std::string rule;  // numbers only: "fark 2", "toplam 10" (number_rule.h); one target a piece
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

// The words, pictures or spoken words of a list of choices, in order.
std::vector<std::string> choiceTexts(const std::vector<BankChoice>& choices);
std::vector<std::string> choicePictures(const std::vector<BankChoice>& choices);
std::vector<std::string> choiceSpoken(const std::vector<BankChoice>& choices);

// The colour words a choice may be written as, and the swatch picture each one is drawn with
// ("yeşil" -> "colours/yesil", drawn by the asset generator); empty for a word that is no colour of
// the list.
std::string colourSwatch(const std::string& colourWord);
const std::vector<std::string>& colourWords();
