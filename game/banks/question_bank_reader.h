#pragma once
// Reads a question bank. Every mistake is one finding that names the file, the question and the
// field, so a teacher can find it:
//   content/questions/level1.json: multipleChoice 3 ("Hangisi kırmızı?"), field "right": expected an answer number from
//   0 to 2, found 5
// The reader goes on past a mistake to find the others; what it could read is still returned.
#include <stdexcept>
#include <string>
#include <vector>

#include "game/banks/question_bank.h"

struct QuestionBankError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Whether a picture is there to be shown; the checker asks the emoji font and the asset folders.
// Left empty, pictures are not checked (their shape still is).
using PictureCheck = std::string (*)(const std::string& picture);

// A question's id and the question as findings name it, for the checker to find an id used twice.
struct BankId {
    std::string id;
    std::string where;
};

struct BankReading {
    QuestionBank bank;
    // Slips that keep a question (or the whole file) out of play.
    std::vector<std::string> findings;
    // What the content check refuses though the game still plays the question (question_rules.h):
    // a tag left out, a grade outside the level's, a gap fill without its gap, ...
    std::vector<std::string> contentFindings;
    // Worth a teacher's look, never refused: a question without an explanation, ...
    std::vector<std::string> warnings;
    std::vector<BankId> ids;  // in file order, good questions or not
    // Questions written in the file, good or not, in all and of each kind, for the pools a level
    // must hold.
    int writtenQuestions = 0;
    int writtenMultipleChoice = 0;
    int writtenGapFill = 0;
    int writtenDragAndDrop = 0;
    // False when the file is no bank at all (bad JSON, not an object): nothing else is judged.
    bool readable = true;
};

BankReading readQuestionBank(const std::string& text, const std::string& file, PictureCheck pictures = nullptr);

// For the game: the bank at `path`, or a QuestionBankError with the first finding.
QuestionBank loadQuestionBank(const std::string& path);
