#pragma once
// What the build makes from a bank, question by question: a picture file for every emoji, and a
// read-aloud clip for every question, every explanation and every choice with a word to say. The build tool
// (tools/bankmedia) makes them from these lists, and the content check, given the built assets folder, finds the ones
// that are missing.
#include <string>
#include <vector>

#include "game/banks/question_bank.h"

struct BankMediaUse {
    std::string where;  // the question as the checker names it: multipleChoice 2 ("Muz ne renktir?")
    std::string field;  // "picture", "pieces[1]", ...; for a clip "question", "explanation", "answers[2]"
    std::string value;  // the picture as written, or the words of the clip
};

// Every picture the bank's questions name, emoji and names alike, in file order.
std::vector<BankMediaUse> bankPictures(const QuestionBank& bank);
// The clips of a question, each readAloudText of its words: the question (with a multiple
// choice's answers), each answer, piece and target that has a spoken word (BankChoice::spoken),
// and the explanation. The same words in two places are one clip.
std::vector<BankMediaUse> bankVoices(const QuestionBank& bank);
// One finding per emoji picture or clip that is not in `assetsDir` (the build's assets folder),
// naming the bank's file, the question and the field.
std::vector<std::string> checkBankMedia(const QuestionBank& bank, const std::string& assetsDir);
