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

struct BankReading {
    QuestionBank bank;
    std::vector<std::string> findings;
    // Questions written in the file, good or not, for the count a level must hold.
    int writtenQuestions = 0;
    // False when the file is no bank at all (bad JSON, not an object): nothing else is judged.
    bool readable = true;
};

BankReading readQuestionBank(const std::string& text, const std::string& file, PictureCheck pictures = nullptr);

// For the game: the bank at `path`, or a QuestionBankError with the first finding.
QuestionBank loadQuestionBank(const std::string& path);
