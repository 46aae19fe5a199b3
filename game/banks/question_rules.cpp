/*
 * Holds one question at a time against the rules for shipped banks and collects what it finds as
 * finished lines of text. The caller runs tags() for what all kinds share, then the method for the
 * question's own kind. Both append to the same errors and warnings lists through bankFinding, so
 * findings from several questions add up in one QuestionRules. The number rule of a drag and drop
 * is tried last, on numbers read from its pieces and targets.
 */
#include "game/banks/question_rules.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "game/banks/number_rule.h"

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
    return out;
}

}  // namespace

std::string bankFinding(const std::string& file, const std::string& where, const std::string& field,
                        const std::string& problem) {
    std::string line = file + ": " + where;
    // The comma needs a place before it: with no `where` the line reads file: field "id": problem,
    // and with neither the problem follows the file name directly.
    if (!field.empty())
        line += (where.empty() ? "" : ", ") + std::string("field ") + quoted(field) + ": ";
    else if (!where.empty())
        line += ": ";
    return line + problem;
}

const std::vector<std::string>& bankSubjects() {
    // Built once and kept for the whole run, so the returned reference stays valid.
    // subjectTaughtAt compares exact spellings, so a name changed here must change there too.
    static const std::vector<std::string> subjects = {"Türkçe", "Matematik", "Hayat Bilgisi", "Fen Bilimleri"};
    return subjects;
}

bool subjectTaughtAt(const std::string& subject, int grade) {
    // Grade 3 passes for both subjects. A name not listed here passes at every grade, so true does
    // not mean the subject exists.
    if (subject == "Hayat Bilgisi") return grade <= 3;
    if (subject == "Fen Bilimleri") return grade >= 3;
    return true;
}

bool wellFormedId(const std::string& id) {
    // The empty test must come first: front() and back() are undefined on an empty string.
    if (id.empty() || id.front() == '-' || id.back() == '-' || id.find("--") != std::string::npos) return false;
    // Plain ranges instead of isalnum keep the locale out of it; the bytes of a letter such as "ç"
    // fall outside them and are refused.
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

void QuestionRules::tags(const engine::Json& j, const BankQuestion& q, const std::string& where) {
    // Looks at the JSON, not at `q`: a tag that is written but left empty or 0 in `q` is not
    // reported as missing, and the checks below skip it.
    for (const char* tag : {"id", "grade", "subject", "skill"})
        if (!j.contains(tag)) error(where, tag, "missing (every question of the game's banks carries it)");
    if (!q.id.empty() && !wellFormedId(q.id))
        error(where, "id",
              quoted(q.id) +
                  " is not an id: lower-case letters a to z, digits and single '-' between them, like "
                  "\"l3-carpma-04\"");
    // A question of grade 2 in a level 5 bank is an error, since (5 + 1) / 2 is 3.
    if (level_ > 0 && q.grade > 0 && q.grade != gradeOfLevel(level_))
        error(where, "grade",
              "level " + std::to_string(level_) + " is written for grade " + std::to_string(gradeOfLevel(level_)) +
                  ", found " + std::to_string(q.grade));
    // The question's own grade wins over the level's. At level 3 without a grade this gives 2, so
    // "Fen Bilimleri" still gets its warning; with neither known it is 0 and the check is skipped.
    const int grade = q.grade > 0 ? q.grade : level_ > 0 ? gradeOfLevel(level_) : 0;
    if (grade > 0 && !q.subject.empty() && !subjectTaughtAt(q.subject, grade))
        warning(where, "subject",
                quoted(q.subject) + " is not taught in grade " + std::to_string(grade) +
                    (q.subject == "Hayat Bilgisi" ? " (from grade 3 on it is Fen Bilimleri)"
                                                  : " (before grade 3 it is Hayat Bilgisi)"));
    if (!j.contains("explanation"))
        warning(where, "explanation", "missing: a child who answered wrong is told nothing about why");
}

void QuestionRules::multipleChoice(const BankMultipleChoice& q, const std::string& where) {
    // The range test protects the index below, and without the empty test a question and answer
    // both lacking a picture would count as a match.
    if (q.picture.empty() || q.right < 0 || q.right >= static_cast<int>(q.answers.size())) return;
    if (q.answers[q.right].picture == q.picture)
        warning(where, "answers[" + std::to_string(q.right) + "]",
                "the right answer shows the question's own picture " + quoted(q.picture) +
                    ", so a child finds it without reading");
}

void QuestionRules::gapFill(const BankGapFill& q, const std::string& where) {
    if (q.question.find("____") == std::string::npos)
        error(where, "question", "has no gap: mark where the piece goes with ____");
    picturesApart(q.pieces, "pieces", where);
}

void QuestionRules::dragAndDrop(const BankDragAndDrop& q, const std::string& where) {
    picturesApart(q.pieces, "pieces", where);
    picturesApart(q.targets, "targets", where);
    // Piece i belongs to target i, by position; the loop ends with the shorter list.
    for (std::size_t i = 0; i < q.pieces.size() && i < q.targets.size(); ++i)
        if (q.pieces[i].picture == q.targets[i].picture)
            warning(where, "targets[" + std::to_string(i) + "]",
                    "piece " + std::to_string(i) + " goes on its own picture " + quoted(q.pieces[i].picture) +
                        ": matching a picture to itself asks nothing");
    if (q.rule.empty()) return;
    std::string problem;
    const std::optional<NumberRule> rule = NumberRule::parse(q.rule, problem);
    if (!rule) return error(where, "rule", problem);
    std::vector<long long> pieces, targets;
    // The first choice without a number ends the whole check, because the numbers must keep the
    // positions of their choices for the comparison below.
    for (auto [list, field, out] :
         {std::tuple{&q.pieces, "pieces", &pieces}, std::tuple{&q.targets, "targets", &targets}})
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::optional<long long> n = choiceNumber((*list)[i]);
            if (!n)
                return error(where, std::string(field) + "[" + std::to_string(i) + "]",
                             "shows no number, so the rule " + quoted(q.rule) +
                                 " cannot judge it (write the number as its text or say, or as a keycap emoji)");
            out->push_back(*n);
        }
    // Each drop is judged alone: a piece that fits another target as well would be marked wrong
    // there though the rule says it is right.
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        // Targets are counted by position, not by value: if two of them show 12, a piece that fits
        // 12 is reported with "12, 12".
        std::vector<std::string> fitting;
        for (std::size_t t = 0; t < targets.size(); ++t)
            if (rule->fits(pieces[p], targets[t])) fitting.push_back(std::to_string(targets[t]));
        const std::string piece = "pieces[" + std::to_string(p) + "]";
        const std::string under = "under " + quoted(q.rule) + " " + std::to_string(pieces[p]);
        if (fitting.empty())
            error(where, piece, under + " fits no target");
        else if (fitting.size() > 1)
            error(where, piece, under + " fits more than one target (" + joined(fitting) + ")");
        else if (p < targets.size() && !rule->fits(pieces[p], targets[p]))
            error(where, piece,
                  under + " fits target " + fitting.front() + ", not its own target " + std::to_string(targets[p]));
    }
}

void QuestionRules::picturesApart(const std::vector<BankChoice>& choices, const char* field, const std::string& where) {
    // Choices equal in everything may repeat. Each choice is compared with the earlier ones and
    // reported once at most: three different captions on one picture give two errors, both naming
    // the first.
    for (std::size_t i = 0; i < choices.size(); ++i)
        for (std::size_t k = 0; k < i; ++k)
            if (choices[i].picture == choices[k].picture && !(choices[i] == choices[k])) {
                error(where, std::string(field) + "[" + std::to_string(i) + "]",
                      "has the picture of " + std::string(field) + "[" + std::to_string(k) + "] (" +
                          quoted(choices[i].picture) + "); a child tells them apart by their pictures");
                break;
            }
}
