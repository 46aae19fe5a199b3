/*
 * Turns the JSON text of one bank into typed questions and a list of findings. readQuestionBank
 * parses the text and hands the root to a BankParser, which reads the level first, because the
 * number of answers and the content rules depend on it, and then the three lists of questions.
 * Reader checks single fields: its methods note a mistake and return false, and a question goes
 * into the bank only while its `ok` still holds. Findings gather in Reader and the results of the
 * content rules in QuestionRules; both are moved into the BankReading at the end.
 */
#include "game/banks/question_bank_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/registry.h"
#include "engine/core/scene_file_json.h"
#include "game/banks/question_rules.h"

namespace {

using engine::Json;

// loadQuestionBanks looks for level1.json to level8.json, the same range, so a new level needs
// both places changed.
constexpr int firstLevel = 1;
constexpr int lastLevel = 8;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Collects findings for one file; `where` is the question being read ("gapFill 2 (\"...\")").
class Reader {
public:
    Reader(std::string file, PictureCheck pictures) : file_(std::move(file)), pictures_(pictures) {}

    std::vector<std::string> findings;

    // An empty `where` stands for the bank itself, an empty `field` for the question as a whole.
    void note(const std::string& where, const std::string& field, const std::string& problem) {
        findings.push_back(bankFinding(file_, where, field, problem));
    }

    // Keys other than `known` are mistakes: a misspelt "answres" would otherwise drop the answers.
    void onlyKeys(const Json& j, const std::string& where, std::initializer_list<const char*> known) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; });
            if (ok) continue;
            std::string list;
            for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            note(
                where, it.key(),
                "not a field of " + std::string(where.empty() ? "a bank" : "this question") + " (it has " + list + ")");
        }
    }

    // `key` is the field's name in `j` when `field` names it longer in the finding ("answers[1].say").
    bool text(const Json& j, const std::string& where, const char* field, std::string& out, const char* key = nullptr) {
        if (!key) key = field;
        // The comma notes the finding first and then makes false the value returned; the methods
        // below use the same form.
        if (!j.contains(key)) return note(where, field, "missing"), false;
        const Json& v = j[key];
        if (!v.is_string()) return note(where, field, "expected a text, found " + engine::jsonKind(v)), false;
        out = v.get<std::string>();
        if (blank(out)) return note(where, field, "empty"), false;
        return true;
    }

    // Both `lo` and `hi` are allowed values. `out` is written only on success, so a level that
    // cannot be read stays 0.
    bool whole(const Json& j, const std::string& where, const char* field, int lo, int hi, const std::string& what,
               int& out) {
        if (!j.contains(field)) return note(where, field, "missing"), false;
        const Json& v = j[field];
        std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
        if (!v.is_number_integer()) {
            note(where, field, "expected " + what + " " + range + ", found " + engine::jsonKind(v));
            return false;
        }
        // Compared as long long before the cast: narrowed to int first, 4294967297 would become 1
        // and pass as a level.
        long long n = v.get<long long>();
        if (n < lo || n > hi) {
            note(where, field, "expected " + what + " " + range + ", found " + std::to_string(n));
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    // A list of `count` different choices, each a text or an object (see BankChoice); a plain
    // text is a word among answers and a picture among pieces. `count` < 0: any length from 1 on
    // (the answer count is unknown while the level is).
    bool choices(const Json& j, const std::string& where, const char* field, int count, bool arePictures,
                 std::vector<BankChoice>& out) {
        if (!j.contains(field)) return note(where, field, "missing"), false;
        const Json& v = j[field];
        const char* each = arePictures ? "pictures" : "answers";
        if (!v.is_array())
            return note(where, field, "expected a list of " + std::string(each) + ", found " + engine::jsonKind(v)),
                   false;
        bool ok = true;
        // A wrong count does not end the reading, so mistakes inside the entries are found in the
        // same run.
        if (count >= 0 && static_cast<int>(v.size()) != count) {
            note(where, field,
                 "expected " + std::to_string(count) + " " + each + ", found " + std::to_string(v.size()));
            ok = false;
        }
        out.clear();
        // An entry that fails is left out of `out`, so the entries after it move up: with v[0]
        // refused, v[1] lands in out[0]. The indices match the file only when this method returns
        // true.
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string entry = std::string(field) + "[" + std::to_string(i) + "]";
            BankChoice c;
            if (!choice(v[i], where, entry, arePictures, c)) {
                ok = false;
                continue;
            }
            // Compared with the choices read so far, so the finding names the later of the two.
            if (std::find(out.begin(), out.end(), c) != out.end()) {
                note(where, entry,
                     inQuotes(c.text.empty() ? c.picture : c.text) +
                         " is written twice; a child could not tell them apart");
                ok = false;
            }
            out.push_back(std::move(c));
        }
        return ok;
    }

    // Fills `c` from one entry. A plain text goes where the list needs it: "🍎" among pieces sets
    // c.picture, "Elma" among answers sets c.text. An object names its fields itself, and a colour
    // fills both text and picture.
    bool choice(const Json& v, const std::string& where, const std::string& entry, bool needsPicture, BankChoice& c) {
        if (v.is_string()) {
            std::string s = v.get<std::string>();
            if (blank(s)) return note(where, entry, "empty"), false;
            if (!needsPicture) {
                c.text = std::move(s);
                return true;
            }
            c.picture = std::move(s);
            return picture(where, entry, c.picture);
        }
        if (!v.is_object())
            return note(where, entry,
                        "expected a text or {\"text\", \"picture\", \"say\"}, found " + engine::jsonKind(v)),
                   false;
        onlyKeys(v, where + ", " + entry, {"text", "picture", "say", "colour"});
        bool ok = true;
        if (v.contains("colour")) {
            std::string word;
            // The joined name is a temporary that lives until the call is over, which is enough
            // because `text` keeps no pointer to it.
            if (!text(v, where, (entry + ".colour").c_str(), word, "colour")) return false;
            // For "yeşil" the picture becomes "colours/yesil". An empty path means the word is not
            // in the colour list.
            c.picture = colourSwatch(word);
            if (c.picture.empty()) {
                std::string list;
                for (const std::string& w : colourWords()) list += (list.empty() ? "" : ", ") + w;
                return note(where, entry + ".colour", inQuotes(word) + " is not a colour word (" + list + ")"), false;
            }
            // Capitalised only after the swatch lookup, which knows the words in lower case alone.
            c.text = capitalised(word);
            if (v.contains("text") || v.contains("picture"))
                return note(where, entry, "a colour is its own word and picture; leave out text and picture"), false;
        } else {
            // The call stands to the left of `&& ok` so that it runs even after an earlier
            // failure. Written as `ok && text(...)` it would be skipped, and its finding lost.
            if (v.contains("text")) ok = text(v, where, (entry + ".text").c_str(), c.text, "text") && ok;
            if (v.contains("picture")) {
                ok = text(v, where, (entry + ".picture").c_str(), c.picture, "picture") && ok;
                if (!c.picture.empty()) ok = picture(where, entry + ".picture", c.picture) && ok;
            }
            // Asked only while `ok` holds: a text or picture that was written but refused has its
            // finding already.
            if (ok && c.text.empty() && c.picture.empty())
                return note(where, entry, "needs a text, a picture or a colour"), false;
            if (ok && needsPicture && c.picture.empty())
                return note(where, entry, "needs a picture (a piece is dragged by its picture)"), false;
        }
        // Read for a colour too, so a swatch can be read aloud with other words than its own.
        if (v.contains("say")) ok = text(v, where, (entry + ".say").c_str(), c.say, "say") && ok;
        return ok;
    }

    // The check answers with the problem in words, which goes into the finding as it stands, or
    // with an empty string for a good picture.
    bool picture(const std::string& where, const std::string& field, const std::string& p) {
        if (!pictures_) return true;
        std::string problem = pictures_(p);
        if (problem.empty()) return true;
        note(where, field, problem);
        return false;
    }

    static std::string capitalised(std::string word) {
        // The colour words start with ASCII letters, none of them i, so no Turkish İ is needed.
        if (!word.empty() && word[0] >= 'a' && word[0] <= 'z') word[0] = static_cast<char>(word[0] - 'a' + 'A');
        return word;
    }

    // An empty string is blank as well, since all_of over no characters is true.
    static bool blank(const std::string& s) {
        return std::all_of(s.begin(), s.end(),
                           [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    }

    std::string file_;
    // May be null; `picture` then lets every name pass.
    PictureCheck pictures_;
};

// Counts from 1, so the entry at index 0 is "multipleChoice 1", while the entries inside a
// question ("answers[0]") count from 0. An entry that is no object still gets its number.
std::string questionName(const char* kind, std::size_t i, const Json& j) {
    std::string name = std::string(kind) + " " + std::to_string(i + 1);
    if (j.is_object() && j.contains("question") && j["question"].is_string()) {
        std::string q = j["question"].get<std::string>();
        // The start of a long text finds the question as well and keeps the line readable; the
        // cut falls between letters, never inside one (ç, ğ, ş are two bytes).
        constexpr std::size_t shownLetters = 40;
        // `cut` counts bytes and `letters` counts characters: the inner loop steps over UTF-8
        // continuation bytes, whose top two bits are 10. In "ağaç" the cut moves through 1, 3, 4
        // and 6.
        std::size_t letters = 0, cut = 0;
        while (cut < q.size() && letters < shownLetters) {
            ++cut;
            while (cut < q.size() && (static_cast<unsigned char>(q[cut]) & 0xC0) == 0x80) ++cut;
            ++letters;
        }
        // A text of 40 letters or fewer leaves `cut` at its end and is shown whole, without the
        // ellipsis.
        if (cut < q.size()) q = q.substr(0, cut) + "…";
        if (!q.empty()) name += " (" + inQuotes(q) + ")";
    }
    return name;
}

// What makes two questions the same one: the text and the set of choices, in any order.
std::vector<std::string> keys(const std::vector<BankChoice>& choices) {
    // `say` is left out, so questions that differ only in what is read aloud count as the same.
    // The separator keeps text "ab" without a picture apart from text "a" with picture "b".
    std::vector<std::string> out;
    for (const BankChoice& c : choices) out.push_back(c.text + '\x1c' + c.picture);
    return out;
}

// Sorting makes the order of the choices irrelevant: answers Elma, Armut and Armut, Elma give one
// key. The two lists are sorted apart and divided by a separator, so a piece is never taken for a
// target.
std::string sameness(const std::string& question, std::vector<std::string> a, std::vector<std::string> b = {}) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::string key = question + '\x1f';
    for (auto& s : a) key += s + '\x1e';
    key += '\x1f';
    for (auto& s : b) key += s + '\x1e';
    return key;
}

// Good for one bank only: `read` moves the findings and ids out, while seen_ and written_ keep
// their contents, so a second file needs a new parser.
class BankParser {
public:
    // Level 0 stands for a level not known; `read` replaces these rules once it has looked at the
    // level.
    BankParser(const std::string& file, PictureCheck pictures) : r_(file, pictures), rules_(file, 0) {}

    BankReading read(const Json& root, const std::string& file) {
        BankReading out;
        out.bank.file = file;
        if (!root.is_object()) {
            r_.note("", "",
                    "expected a bank (a JSON object with level, multipleChoice, gapFill, dragAndDrop), found " +
                        engine::jsonKind(root));
            out.findings = std::move(r_.findings);
            out.readable = false;
            return out;
        }
        r_.onlyKeys(root, "", {"level", "multipleChoice", "gapFill", "dragAndDrop"});
        // Has to come before the questions, which need the level for their answer count. When it
        // cannot be read, the questions are still gone through for their own mistakes.
        levelKnown_ = r_.whole(root, "", "level", firstLevel, lastLevel, "a level", out.bank.level);
        // The new rules start with nothing gathered, so this must stay ahead of the first question
        // or its content findings would be lost.
        rules_ = QuestionRules(file, levelKnown_ ? out.bank.level : 0);
        eachQuestion(root, "multipleChoice",
                     [&](const Json& q, const std::string& where) { multipleChoice(q, where, out.bank); });
        eachQuestion(root, "gapFill", [&](const Json& q, const std::string& where) { gapFill(q, where, out.bank); });
        eachQuestion(root, "dragAndDrop",
                     [&](const Json& q, const std::string& where) { dragAndDrop(q, where, out.bank); });
        out.findings = std::move(r_.findings);
        out.contentFindings = std::move(rules_.errors);
        out.warnings = std::move(rules_.warnings);
        out.ids = std::move(ids_);
        // A kind that the file leaves out has no entry in the map, and operator[] then gives 0.
        out.writtenQuestions = written_["multipleChoice"] + written_["gapFill"] + written_["dragAndDrop"];
        out.writtenMultipleChoice = written_["multipleChoice"];
        out.writtenGapFill = written_["gapFill"];
        out.writtenDragAndDrop = written_["dragAndDrop"];
        return out;
    }

private:
    // Hands each object in the list `kind` to `readOne`. A list that is left out is no mistake; an
    // entry that is no object is noted and passed over, and the rest are still read.
    template <class F>
    void eachQuestion(const Json& root, const char* kind, F&& readOne) {
        if (!root.contains(kind)) return;
        const Json& list = root[kind];
        if (!list.is_array()) {
            r_.note("", kind, "expected a list of questions, found " + engine::jsonKind(list));
            return;
        }
        // Counted before the entries are looked at, so those with mistakes count as written too.
        written_[kind] += static_cast<int>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string where = questionName(kind, i, list[i]);
            if (!list[i].is_object()) {
                r_.note(where, "", "expected a question (a JSON object), found " + engine::jsonKind(list[i]));
                continue;
            }
            readOne(list[i], where);
        }
    }

    // emplace leaves an existing entry alone, so repeats are measured against the first: of three
    // equal questions, the second and the third both name the first.
    void firstOfItsKind(const std::string& key, const std::string& where) {
        auto [it, fresh] = seen_.emplace(key, where);
        if (!fresh) r_.note(where, "question", "the same question as " + it->second);
    }

    // The fields every kind of question may carry; only the question's text must be there.
    bool common(const Json& j, const std::string& where, BankQuestion& q) {
        bool ok = r_.text(j, where, "question", q.question);
        // Each pair ties a field's name in the JSON to the member it fills. A field that is left
        // out keeps its empty string and is no finding here.
        for (auto [field, out] : {std::pair{"id", &q.id}, std::pair{"skill", &q.skill},
                                  std::pair{"explanation", &q.explanation}, std::pair{"hint", &q.hint}})
            if (j.contains(field)) ok = r_.text(j, where, field, *out) && ok;
        if (j.contains("grade")) ok = r_.whole(j, where, "grade", 1, 4, "a grade", q.grade) && ok;
        if (j.contains("subject")) {
            const std::vector<std::string>& subjects = bankSubjects();
            std::string names;
            for (const std::string& name : subjects) names += (names.empty() ? "" : ", ") + name;
            if (r_.text(j, where, "subject", q.subject) &&
                std::find(subjects.begin(), subjects.end(), q.subject) == subjects.end()) {
                r_.note(where, "subject", inQuotes(q.subject) + " is not a subject (" + names + ")");
                q.subject.clear();
                ok = false;
            } else if (q.subject.empty()) {
                ok = false;
            }
        }
        // Kept whatever `ok` says, so an id used twice can be found even when one of the two
        // questions has mistakes.
        if (!q.id.empty()) ids_.push_back({q.id, where});
        // Also runs for a question that will be dropped, unlike the rules for its kind, which are
        // asked only once the fields have been read well.
        rules_.tags(j, q, where);
        return ok;
    }

    void multipleChoice(const Json& j, const std::string& where, QuestionBank& bank) {
        r_.onlyKeys(
            j, where,
            {"id", "question", "answers", "right", "picture", "grade", "subject", "skill", "explanation", "hint"});
        BankMultipleChoice q;
        bool ok = common(j, where, q);
        // With the level unknown, -1 makes `choices` accept other lengths. Level 3 asks for 3
        // answers, level 5 for 4.
        const int labels = levelKnown_ ? answersAtLevel(bank.level) : -1;
        bool answersOk = r_.choices(j, where, "answers", labels, false, q.answers);
        ok = answersOk && ok;
        if (answersOk || !q.answers.empty()) {
            // `right` is held against the number of answers the level asks for, not the number
            // that read well: at level 3 it must be 0 to 2 even when one of the three answers was
            // refused. Only without a level do the answers read set the limit.
            const int count = labels >= 0 ? labels : static_cast<int>(q.answers.size());
            ok = r_.whole(j, where, "right", 0, count - 1, "an answer number", q.right) && ok;
        } else if (!j.contains("right")) {
            // Without answers there is no range to hold `right` against, so only its absence is
            // reported.
            r_.note(where, "right", "missing");
        }
        if (j.contains("picture")) {
            if (!j["picture"].is_string()) {
                r_.note(where, "picture",
                        "expected a picture (an emoji or a picture's name), found " + engine::jsonKind(j["picture"]));
                ok = false;
            } else {
                q.picture = j["picture"].get<std::string>();
                ok = r_.picture(where, "picture", q.picture) && ok;
            }
        }
        // Stands before the return so that a repeat is reported even when the question has other
        // mistakes. The picture is part of the key: the same text and answers under "🍎" and under
        // "🍌" are two questions. "mc" keeps this kind apart from "gf" and "dd", which share seen_.
        firstOfItsKind("mc" + sameness(q.question + '\x1d' + q.picture, keys(q.answers)), where);
        if (!ok) return;
        // Must come before the push, which moves `q` away.
        rules_.multipleChoice(q, where);
        bank.multipleChoice.push_back(std::move(q));
    }

    // The number of pieces is the same at every level, so unlike multipleChoice this needs no
    // known level, and `right` is 0 to 2 throughout.
    void gapFill(const Json& j, const std::string& where, QuestionBank& bank) {
        r_.onlyKeys(j, where,
                    {"id", "question", "pieces", "right", "gap", "grade", "subject", "skill", "explanation", "hint"});
        BankGapFill q;
        bool ok = common(j, where, q);
        ok = r_.choices(j, where, "pieces", piecesPerQuestion, true, q.pieces) && ok;
        ok = r_.whole(j, where, "right", 0, piecesPerQuestion - 1, "a piece number", q.right) && ok;
        if (j.contains("gap")) ok = gap(j["gap"], where, q) && ok;
        firstOfItsKind("gf" + sameness(q.question, keys(q.pieces)), where);
        if (!ok) return;
        rules_.gapFill(q, where);
        bank.gapFill.push_back(std::move(q));
    }

    bool gap(const Json& v, const std::string& where, BankGapFill& q) {
        const std::string expected = "expected [x, y] in pixels of the 1280x720 screen";
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            r_.note(
                where, "gap",
                expected + ", found " + (v.is_array() ? "a list of " + std::to_string(v.size()) : engine::jsonKind(v)));
            return false;
        }
        const double x = v[0].get<double>(), y = v[1].get<double>();
        // The edges belong to the screen: [1280, 720] passes, [1281, 720] does not. The negated
        // form also refuses a NaN, for which each of the comparisons is false.
        if (!(x >= 0 && x <= 1280 && y >= 0 && y <= 720)) {
            std::ostringstream found;
            found << "[" << x << ", " << y << "]";
            r_.note(where, "gap", expected + ", found " + found.str());
            return false;
        }
        q.gap = engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    // Piece and target belong together by index, so both lists must be read whole: a refused entry
    // would shift those after it onto other targets. The question is therefore dropped unless both
    // calls to `choices` succeed.
    void dragAndDrop(const Json& j, const std::string& where, QuestionBank& bank) {
        r_.onlyKeys(
            j, where,
            {"id", "question", "pieces", "targets", "rule", "grade", "subject", "skill", "explanation", "hint"});
        BankDragAndDrop q;
        bool ok = common(j, where, q);
        ok = r_.choices(j, where, "pieces", piecesPerQuestion, true, q.pieces) && ok;
        // Checked for repeats apart from the pieces, so one picture may be both a piece and a
        // target.
        ok = r_.choices(j, where, "targets", piecesPerQuestion, true, q.targets) && ok;
        // Only has to be a text that is not blank here; Reader does not look at what it says.
        if (j.contains("rule")) ok = r_.text(j, where, "rule", q.rule) && ok;
        firstOfItsKind("dd" + sameness(q.question, keys(q.pieces), keys(q.targets)), where);
        if (!ok) return;
        rules_.dragAndDrop(q, where);
        bank.dragAndDrop.push_back(std::move(q));
    }

    Reader r_;
    QuestionRules rules_;
    bool levelKnown_ = false;
    // Questions written, by the name of their list in the JSON.
    std::map<std::string, int> written_;
    std::vector<BankId> ids_;
    // The key built from `sameness`, with the name of the first question that had it.
    std::map<std::string, std::string> seen_;
};

}  // namespace

// Text that cannot be parsed does not throw a SceneFileError at the caller: its message becomes
// the single finding, and `readable` turns false.
BankReading readQuestionBank(const std::string& text, const std::string& file, PictureCheck pictures) {
    Json root;
    try {
        root = engine::parseSceneJson(text, file);
    } catch (const engine::SceneFileError& e) {
        BankReading out;
        out.bank.file = file;
        out.findings.push_back(e.what());
        out.readable = false;
        return out;
    }
    return BankParser(file, pictures).read(root, file);
}

// Stricter than loadQuestionBanks, which plays what is left: here one finding anywhere refuses the
// whole bank. Content findings and warnings do not count.
QuestionBank loadQuestionBank(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw QuestionBankError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    BankReading r = readQuestionBank(text.str(), path);
    if (!r.findings.empty()) throw QuestionBankError(r.findings.front());
    // `r.bank` is a member of a local, which a plain return would copy; std::move avoids that.
    return std::move(r.bank);
}
