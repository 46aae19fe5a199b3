#include "game/banks/question_bank_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/registry.h"
#include "engine/core/scene_file_json.h"

namespace {

using engine::Json;

constexpr int firstLevel = 1;
constexpr int lastLevel = 8;

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Collects findings for one file; `where` is the question being read ("gapFill 2 (\"...\")").
class Reader {
public:
    Reader(std::string file, PictureCheck pictures) : file_(std::move(file)), pictures_(pictures) {}

    std::vector<std::string> findings;

    void note(const std::string& where, const std::string& field, const std::string& problem) {
        std::string line = file_ + ": " + where;
        if (!field.empty())
            line += (where.empty() ? "" : ", ") + std::string("field ") + inQuotes(field) + ": ";
        else if (!where.empty())
            line += ": ";
        findings.push_back(line + problem);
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

    bool text(const Json& j, const std::string& where, const char* field, std::string& out) {
        if (!j.contains(field)) return note(where, field, "missing"), false;
        const Json& v = j[field];
        if (!v.is_string()) return note(where, field, "expected a text, found " + engine::jsonKind(v)), false;
        out = v.get<std::string>();
        if (blank(out)) return note(where, field, "empty"), false;
        return true;
    }

    bool whole(const Json& j, const std::string& where, const char* field, int lo, int hi, const std::string& what,
               int& out) {
        if (!j.contains(field)) return note(where, field, "missing"), false;
        const Json& v = j[field];
        std::string range = "from " + std::to_string(lo) + " to " + std::to_string(hi);
        if (!v.is_number_integer()) {
            note(where, field, "expected " + what + " " + range + ", found " + engine::jsonKind(v));
            return false;
        }
        long long n = v.get<long long>();
        if (n < lo || n > hi) {
            note(where, field, "expected " + what + " " + range + ", found " + std::to_string(n));
            return false;
        }
        out = static_cast<int>(n);
        return true;
    }

    // A list of `count` different texts; pictures are checked to be there. `count` < 0: any
    // length from 1 on (the answer count is unknown while the level is).
    bool texts(const Json& j, const std::string& where, const char* field, int count, bool arePictures,
               std::vector<std::string>& out) {
        if (!j.contains(field)) return note(where, field, "missing"), false;
        const Json& v = j[field];
        const char* each = arePictures ? "pictures" : "texts";
        if (!v.is_array())
            return note(where, field, "expected a list of " + std::string(each) + ", found " + engine::jsonKind(v)),
                   false;
        bool ok = true;
        if (count >= 0 && static_cast<int>(v.size()) != count) {
            note(where, field,
                 "expected " + std::to_string(count) + " " + each + ", found " + std::to_string(v.size()));
            ok = false;
        }
        out.clear();
        for (std::size_t i = 0; i < v.size(); ++i) {
            const std::string entry = std::string(field) + "[" + std::to_string(i) + "]";
            if (!v[i].is_string()) {
                note(where, entry, "expected a text, found " + engine::jsonKind(v[i]));
                ok = false;
                continue;
            }
            std::string s = v[i].get<std::string>();
            if (blank(s)) {
                note(where, entry, "empty");
                ok = false;
                continue;
            }
            if (std::find(out.begin(), out.end(), s) != out.end()) {
                note(where, entry, inQuotes(s) + " is written twice; a child could not tell them apart");
                ok = false;
            }
            if (arePictures && !picture(where, entry, s)) ok = false;
            out.push_back(std::move(s));
        }
        return ok;
    }

    bool picture(const std::string& where, const std::string& field, const std::string& p) {
        if (!pictures_) return true;
        std::string problem = pictures_(p);
        if (problem.empty()) return true;
        note(where, field, problem);
        return false;
    }

private:
    static bool blank(const std::string& s) {
        return std::all_of(s.begin(), s.end(),
                           [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    }

    std::string file_;
    PictureCheck pictures_;
};

std::string questionName(const char* kind, std::size_t i, const Json& j) {
    std::string name = std::string(kind) + " " + std::to_string(i + 1);
    if (j.is_object() && j.contains("question") && j["question"].is_string()) {
        std::string q = j["question"].get<std::string>();
        // The start of a long text finds the question as well and keeps the line readable; the
        // cut falls between letters, never inside one (ç, ğ, ş are two bytes).
        constexpr std::size_t shownLetters = 40;
        std::size_t letters = 0, cut = 0;
        while (cut < q.size() && letters < shownLetters) {
            ++cut;
            while (cut < q.size() && (static_cast<unsigned char>(q[cut]) & 0xC0) == 0x80) ++cut;
            ++letters;
        }
        if (cut < q.size()) q = q.substr(0, cut) + "…";
        if (!q.empty()) name += " (" + inQuotes(q) + ")";
    }
    return name;
}

// What makes two questions the same one: the text and the set of choices, in any order.
std::string sameness(const std::string& question, std::vector<std::string> a, std::vector<std::string> b = {}) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::string key = question + '\x1f';
    for (auto& s : a) key += s + '\x1e';
    key += '\x1f';
    for (auto& s : b) key += s + '\x1e';
    return key;
}

class BankParser {
public:
    BankParser(const std::string& file, PictureCheck pictures) : r_(file, pictures) {}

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
        levelKnown_ = r_.whole(root, "", "level", firstLevel, lastLevel, "a level", out.bank.level);
        eachQuestion(root, "multipleChoice",
                     [&](const Json& q, const std::string& where) { multipleChoice(q, where, out.bank); });
        eachQuestion(root, "gapFill", [&](const Json& q, const std::string& where) { gapFill(q, where, out.bank); });
        eachQuestion(root, "dragAndDrop",
                     [&](const Json& q, const std::string& where) { dragAndDrop(q, where, out.bank); });
        out.findings = std::move(r_.findings);
        out.writtenQuestions = written_;
        return out;
    }

private:
    template <class F>
    void eachQuestion(const Json& root, const char* kind, F&& readOne) {
        if (!root.contains(kind)) return;
        const Json& list = root[kind];
        if (!list.is_array()) {
            r_.note("", kind, "expected a list of questions, found " + engine::jsonKind(list));
            return;
        }
        written_ += static_cast<int>(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string where = questionName(kind, i, list[i]);
            if (!list[i].is_object()) {
                r_.note(where, "", "expected a question (a JSON object), found " + engine::jsonKind(list[i]));
                continue;
            }
            readOne(list[i], where);
        }
    }

    void firstOfItsKind(const std::string& key, const std::string& where) {
        auto [it, fresh] = seen_.emplace(key, where);
        if (!fresh) r_.note(where, "question", "the same question as " + it->second);
    }

    void multipleChoice(const Json& j, const std::string& where, QuestionBank& bank) {
        r_.onlyKeys(j, where, {"question", "answers", "right", "picture"});
        BankMultipleChoice q;
        bool ok = r_.text(j, where, "question", q.question);
        const int labels = levelKnown_ ? answersAtLevel(bank.level) : -1;
        bool answersOk = r_.texts(j, where, "answers", labels, false, q.answers);
        ok = answersOk && ok;
        if (answersOk || !q.answers.empty()) {
            const int count = labels >= 0 ? labels : static_cast<int>(q.answers.size());
            ok = r_.whole(j, where, "right", 0, count - 1, "an answer number", q.right) && ok;
        } else if (!j.contains("right")) {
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
        firstOfItsKind("mc" + sameness(q.question + '\x1d' + q.picture, q.answers), where);
        if (ok) bank.multipleChoice.push_back(std::move(q));
    }

    void gapFill(const Json& j, const std::string& where, QuestionBank& bank) {
        r_.onlyKeys(j, where, {"question", "pieces", "right", "gap"});
        BankGapFill q;
        bool ok = r_.text(j, where, "question", q.question);
        ok = r_.texts(j, where, "pieces", piecesPerQuestion, true, q.pieces) && ok;
        ok = r_.whole(j, where, "right", 0, piecesPerQuestion - 1, "a piece number", q.right) && ok;
        if (j.contains("gap")) ok = gap(j["gap"], where, q) && ok;
        firstOfItsKind("gf" + sameness(q.question, q.pieces), where);
        if (ok) bank.gapFill.push_back(std::move(q));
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
        if (!(x >= 0 && x <= 1280 && y >= 0 && y <= 720)) {
            std::ostringstream found;
            found << "[" << x << ", " << y << "]";
            r_.note(where, "gap", expected + ", found " + found.str());
            return false;
        }
        q.gap = engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
        return true;
    }

    void dragAndDrop(const Json& j, const std::string& where, QuestionBank& bank) {
        r_.onlyKeys(j, where, {"question", "pieces", "targets"});
        BankDragAndDrop q;
        bool ok = r_.text(j, where, "question", q.question);
        ok = r_.texts(j, where, "pieces", piecesPerQuestion, true, q.pieces) && ok;
        ok = r_.texts(j, where, "targets", piecesPerQuestion, true, q.targets) && ok;
        firstOfItsKind("dd" + sameness(q.question, q.pieces, q.targets), where);
        if (ok) bank.dragAndDrop.push_back(std::move(q));
    }

    Reader r_;
    bool levelKnown_ = false;
    int written_ = 0;
    std::map<std::string, std::string> seen_;
};

}  // namespace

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

QuestionBank loadQuestionBank(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw QuestionBankError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    BankReading r = readQuestionBank(text.str(), path);
    if (!r.findings.empty()) throw QuestionBankError(r.findings.front());
    return std::move(r.bank);
}
