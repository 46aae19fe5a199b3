#pragma once
// What makes a question one the game's banks may ship, beyond being readable: its tags (an id a
// child's missed list can keep, the grade of its level, a school subject, a skill), a gap to fill,
// pieces a child can tell apart, and a number rule that gives each piece one target. The game
// still plays a question that breaks these; `bilgiyolu --check-content` refuses it. Each finding
// is a line as the reader writes them: file, question, field.
#include <string>
#include <vector>

#include "engine/core/registry.h"
#include "game/banks/question_bank.h"

// "file: where, field \"field\": problem", leaving out what is empty.
std::string bankFinding(const std::string& file, const std::string& where, const std::string& field,
                        const std::string& problem);

// The grade a level's questions are written for: levels 1–2 first grade, 3–4 second, 5–6 third,
// 7–8 fourth.
inline int gradeOfLevel(int level) { return (level + 1) / 2; }

// The subjects of the Turkish primary school; Hayat Bilgisi is taught in grades 1–3 and Fen
// Bilimleri from grade 3 on.
const std::vector<std::string>& bankSubjects();
bool subjectTaughtAt(const std::string& subject, int grade);

// An id as the checker accepts it: lower-case ASCII letters and digits in groups joined by '-'.
bool wellFormedId(const std::string& id);

class QuestionRules {
public:
    // `level` 0: not known, so the grade is not held to a band.
    QuestionRules(std::string file, int level) : file_(std::move(file)), level_(level) {}

    // The tags of any kind of question; `j` is the question as written, to tell a tag left out
    // from one the reader refused.
    void tags(const engine::Json& j, const BankQuestion& q, const std::string& where);
    void multipleChoice(const BankMultipleChoice& q, const std::string& where);
    void gapFill(const BankGapFill& q, const std::string& where);
    void dragAndDrop(const BankDragAndDrop& q, const std::string& where);

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    void error(const std::string& where, const std::string& field, const std::string& problem) {
        errors.push_back(bankFinding(file_, where, field, problem));
    }
    void warning(const std::string& where, const std::string& field, const std::string& problem) {
        warnings.push_back(bankFinding(file_, where, field, problem));
    }
    // Two pieces, or two targets, with one picture look the same to a child, whatever captions
    // they carry.
    void picturesApart(const std::vector<BankChoice>& choices, const char* field, const std::string& where);

    std::string file_;
    int level_;
};
