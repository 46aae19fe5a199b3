#pragma once
// What the build makes from a bank, question by question: a picture file for every emoji and a
// read-aloud clip for every question. The build tool (tools/bankmedia) makes them from these
// lists, and the content check, given the built assets folder, finds the ones that are missing.
#include <string>
#include <vector>

#include "game/banks/question_bank.h"

struct BankMediaUse {
    std::string where;  // the question as the checker names it: multipleChoice 2 ("Muz ne renktir?")
    std::string field;  // "picture", "pieces[1]", ...; "question" for the clip
    std::string value;  // the picture as written, or the words of the clip
};

// Every picture the bank's questions name, emoji and names alike, in file order.
std::vector<BankMediaUse> bankPictures(const QuestionBank& bank);
// One clip per question: readAloudText of its question (and a multiple choice's answers).
std::vector<BankMediaUse> bankVoices(const QuestionBank& bank);
// One finding per emoji picture or clip that is not in `assetsDir` (the build's assets folder),
// naming the bank's file, the question and the field.
std::vector<std::string> checkBankMedia(const QuestionBank& bank, const std::string& assetsDir);
