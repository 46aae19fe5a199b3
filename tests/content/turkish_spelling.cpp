/*
 * Gathers texts from question banks, scenes and source code, cuts them into words and reports
 * those that neither hunspell nor the word list accepts. The gatherers yield pairs of file and
 * text; spellingFindings splits them, adds the Turkish-letter variants of each word, and asks
 * hunspell about the whole set in one run. It then walks the texts again to phrase a finding for
 * each refused word. Unreadable files, malformed JSON and a failing hunspell throw, so a broken
 * setup is not mistaken for clean spelling.
 */
#include "turkish_spelling.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace spelling {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A missing folder gives an empty list, so callers that need texts must check that they got some.
// Directory iteration has no fixed order; sorting keeps the findings the same from run to run.
std::vector<std::string> filesIn(const std::string& dir, const std::string& extension, bool recursive) {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    auto take = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == extension) out.push_back(e.path().string());
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(dir)) take(e);
    else
        for (const auto& e : fs::directory_iterator(dir)) take(e);
    std::sort(out.begin(), out.end());
    return out;
}

// Walks the whole tree, since components may be nested at any depth. The "type" of an object
// decides which of its fields is shown; a "text" in any other type is passed over, though its
// children are still searched.
void shownInScene(const Json& j, const std::string& file, std::vector<ShownText>& out) {
    if (j.is_object()) {
        const std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
        const char* field = type == "UiText" ? "text" : type == "InputField" ? "placeholder" : nullptr;
        if (field && j.contains(field) && j[field].is_string() && !j[field].get<std::string>().empty())
            out.push_back({file, j[field].get<std::string>()});
        for (const auto& [key, value] : j.items()) shownInScene(value, file, out);
    } else if (j.is_array()) {
        for (const Json& v : j) shownInScene(v, file, out);
    }
}

// One UTF-8 character starting at s[i]; its byte length in `len`.
char32_t decode(const std::string& s, std::size_t i, std::size_t& len) {
    // The caller must make sure that i is inside the string.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) return len = 1, c;
    const int extra = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : 1;
    // The mask keeps the payload bits of the lead byte: five, four or three of them for two, three
    // or four byte characters. For "ş" (c5 9f), c5 & 1f is 5, and (5 << 6) | 1f gives 15f.
    char32_t cp = c & (0x3f >> extra);
    len = 1;
    // Stops at the end of a string cut off inside a character. len is at least 1 in every case, so
    // the loops that step by it always move on.
    for (int k = 0; k < extra && i + len < s.size(); ++k, ++len) cp = (cp << 6) | (s[i + len] & 0x3f);
    return cp;
}

// Letters of Turkish and its neighbours in the Latin script (â î û, ä ë ...).
bool isLetter(char32_t c) {
    // d7 and f7 are the signs × and ÷, which lie in the middle of the accented letters.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xc0 && c <= 0x24f && c != 0xd7 && c != 0xf7);
}

bool hasLetter(const std::string& s) {
    for (std::size_t i = 0, len = 0; i < s.size(); i += len)
        if (isLetter(decode(s, i, len))) return true;
    return false;
}

// True for any accented Latin letter, not only the Turkish ones: "é" counts as well.
bool hasTurkishLetter(const std::string& s) {
    for (std::size_t i = 0, len = 0; i < s.size(); i += len) {
        char32_t c = decode(s, i, len);
        if (c >= 0x80 && isLetter(c)) return true;
    }
    return false;
}

// Every character a letter (a word may end in the apostrophe cut, not start with a digit).
bool allLetters(const std::string& s) {
    for (std::size_t i = 0, len = 0; i < s.size(); i += len)
        if (!isLetter(decode(s, i, len))) return false;
    // An empty string is refused, which lets wordsOf decode the first character of whatever
    // passes.
    return !s.empty();
}

// Neighbouring separators, or one at either end, give empty parts; wordsOf drops them through
// allLetters.
std::vector<std::string> split(const std::string& s, const std::string& separators) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : s) {
        if (separators.find(c) != std::string::npos) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// Strips what surrounds a word: ASCII punctuation and the quotation marks and ellipsis of
// Turkish typesetting.
std::string trimmed(std::string w) {
    static const std::vector<std::string> marks = {"“", "”", "‘", "’", "…", "«", "»"};
    static const std::string ascii = ".,;:!?()[]\"'*";
    // Marks can be nested in any order, so passes repeat until one removes nothing. “(Ali).” loses
    // its quotation marks first, then "(" and ".", then ")".
    for (bool changed = true; changed && !w.empty();) {
        changed = false;
        if (ascii.find(w.front()) != std::string::npos) w.erase(0, 1), changed = true;
        if (!w.empty() && ascii.find(w.back()) != std::string::npos) w.pop_back(), changed = true;
        for (const std::string& m : marks) {
            if (w.starts_with(m)) w.erase(0, m.size()), changed = true;
            if (w.ends_with(m)) w.erase(w.size() - m.size()), changed = true;
        }
    }
    return w;
}

}  // namespace

std::vector<ShownText> bankTexts(const std::string& contentDir) {
    std::vector<ShownText> out;
    for (const std::string& file : filesIn(contentDir + "/questions", ".json", false)) {
        const Json bank = Json::parse(readAll(file));
        for (const char* kind : {"multipleChoice", "gapFill", "dragAndDrop"}) {
            if (!bank.contains(kind)) continue;
            for (const Json& q : bank[kind]) {
                for (const char* field : {"question", "explanation", "hint"})
                    if (q.contains(field)) out.push_back({file, q[field].get<std::string>()});
                // A choice is a word, or an object whose word, spoken word and colour are shown or said.
                for (const char* list : {"answers", "pieces", "targets"}) {
                    if (!q.contains(list)) continue;
                    for (const Json& a : q[list]) {
                        // Bare strings count only among the answers; those in pieces and targets
                        // are skipped. Objects in all three lists give their text, say and colour,
                        // but not their picture.
                        if (a.is_string() && std::string(list) == "answers")
                            out.push_back({file, a.get<std::string>()});
                        if (!a.is_object()) continue;
                        for (const char* field : {"text", "say", "colour"})
                            if (a.contains(field)) out.push_back({file, a[field].get<std::string>()});
                    }
                }
            }
        }
    }
    return out;
}

std::vector<ShownText> sceneTexts(const std::string& contentDir) {
    std::vector<ShownText> out;
    for (const char* dir : {"/scenes", "/prefabs"})
        for (const std::string& file : filesIn(contentDir + dir, ".json", false))
            shownInScene(Json::parse(readAll(file)), file, out);
    return out;
}

std::vector<ShownText> codeTexts(const std::string& gameDir) {
    // Group 1 is what stands between the quotes. A backslash is matched together with the
    // character after it, so an escaped quote does not end the literal.
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    static const std::regex shownHere(R"((->|\.)text\s*=|\bwarn\(|playTextAnimation\()");
    std::vector<ShownText> out;
    std::vector<std::string> files = filesIn(gameDir, ".cpp", true);
    for (const std::string& h : filesIn(gameDir, ".h", true)) files.push_back(h);
    for (const std::string& file : files) {
        std::istringstream in(readAll(file));
        for (std::string line; std::getline(in, line);) {
            // Cut before anything is matched, so that a text in a trailing comment is not taken
            // for a shown one.
            const std::string code = line.substr(0, line.find("//"));
            if (code.find('"') == std::string::npos || code.find("log(") != std::string::npos) continue;
            std::vector<std::string> found;
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it)
                found.push_back((*it)[1].str());
            const bool shown =
                std::regex_search(code, shownHere) ||
                std::any_of(found.begin(), found.end(), [](const auto& s) { return hasTurkishLetter(s); });
            if (!shown) continue;
            // Literals without letters, such as spacing or numbers, have nothing to spell.
            for (const std::string& s : found)
                if (hasLetter(s)) out.push_back({file, s});
        }
    }
    return out;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string chunk; in >> chunk;) {
        // The whole chunk goes, because "____rı" holds only the tail of a word.
        if (chunk.find('_') != std::string::npos) continue;
        // Must come before the apostrophe cut: in "'Ali'nin" the opening quote would otherwise be
        // found first and the entire chunk erased.
        chunk = trimmed(chunk);
        // "Ali'nin", "Ali’nin": the name is looked up, its suffix follows the name's sound.
        for (const std::string apostrophe : {"'", "’"})
            if (auto at = chunk.find(apostrophe); at != std::string::npos) chunk.erase(at);
        // A lone letter ("B", "Ç") is a letter named, as in the alphabet questions, not a word.
        for (const std::string& part : split(chunk, "-/")) {
            // Splitting can lay bare inner punctuation: "(sürükle)-bırak" leaves "sürükle)" as a
            // part, so each part is trimmed again.
            const std::string w = trimmed(part);
            std::size_t len = 0;
            // decode is called for the length of the first character; the word must go on after
            // it. Comparing bytes with 1 would not do, as "Ç" alone takes two.
            if (allLetters(w) && (decode(w, 0, len), len < w.size())) words.push_back(w);
        }
    }
    return words;
}

std::set<std::string> readWordList(const std::string& path) {
    std::set<std::string> words;
    std::istringstream in(readAll(path));
    for (std::string line; std::getline(in, line);) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream w(line);
        for (std::string word; w >> word;) words.insert(word);
    }
    return words;
}

std::vector<std::string> turkishLetterForms(const std::string& word) {
    static const std::map<char, std::string> turkish = {{'c', "ç"}, {'g', "ğ"}, {'i', "ı"}, {'o', "ö"},
                                                        {'s', "ş"}, {'u', "ü"}, {'C', "Ç"}, {'G', "Ğ"},
                                                        {'I', "İ"}, {'O', "Ö"}, {'S', "Ş"}, {'U', "Ü"}};
    // What passes consists of ASCII letters only, so each byte below is one whole letter and can
    // be indexed as such.
    if (hasTurkishLetter(word) || !allLetters(word)) return {};
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (turkish.count(word[i])) at.push_back(i);
    // Past a dozen places the mixes grow too many to look up; such words hardly occur.
    if (at.empty() || at.size() > 12) return {};
    std::vector<std::string> forms;
    // Each bit of mask decides one place in `at`, the lowest bit the first place. For "kus", masks
    // 1, 2 and 3 give "küs", "kuş" and "küş"; mask 0 would be the word itself. Twelve places make
    // 4095 forms at most.
    for (unsigned mask = 1; mask < (1u << at.size()); ++mask) {
        std::string form;
        std::size_t next = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (next < at.size() && at[next] == i) {
                form += (mask >> next) & 1 ? turkish.at(word[i]) : std::string(1, word[i]);
                ++next;
            } else {
                form += word[i];
            }
        }
        forms.push_back(form);
    }
    return forms;
}

std::set<std::string> unknownWords(const std::set<std::string>& words) {
    std::set<std::string> unknown;
    // With nothing to ask, hunspell is not started and need not be installed.
    if (words.empty()) return unknown;
    char name[] = "/tmp/bilgiyolu-spelling-XXXXXX";
    // mkstemp creates the file and writes its real name over the X's. The descriptor is not
    // needed, since the list is written through the name.
    const int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("no temporary file for hunspell's input");
    close(fd);
    {
        // The inner block ends before the command runs, so the stream is flushed and closed by the
        // time hunspell reads the file.
        std::ofstream list(name, std::ios::binary);
        for (const std::string& w : words) list << w << '\n';
    }
    // -l: the words it does not know, one a line.
    const std::string command = std::string("hunspell -d tr_TR -i UTF-8 -l < ") + name + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("hunspell cannot be started");
    std::string output;
    std::array<char, 4096> buffer;
    for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
    // pclose waits for the command to end, so the input file may be removed only after it.
    const int status = pclose(pipe);
    std::remove(name);
    // popen starts a shell, which succeeds even when hunspell is missing; that case shows up here
    // as a non-zero status, with the shell's message in output.
    if (status != 0) throw std::runtime_error("hunspell -d tr_TR failed (is hunspell-tr installed?): " + output);
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) unknown.insert(line);
    // Error messages share the pipe with the answers. A line that is not one of the words asked
    // about therefore means the output is no plain word list, and must not be read as one.
    for (const std::string& u : unknown)
        if (!words.count(u)) throw std::runtime_error("hunspell said something unexpected: " + output);
    return unknown;
}

std::vector<std::string> spellingFindings(const std::vector<ShownText>& texts, const std::set<std::string>& wordList) {
    // The first pass only collects. Variants are added for every word outside the list, before it
    // is known whether the word itself will be refused, because one run must answer everything.
    std::set<std::string> lookUp;
    for (const ShownText& t : texts)
        for (const std::string& w : wordsOf(t.text)) {
            if (wordList.count(w)) continue;
            lookUp.insert(w);
            for (const std::string& f : turkishLetterForms(w)) lookUp.insert(f);
        }
    const std::set<std::string> unknown = unknownWords(lookUp);
    // A word that was never looked up would count as known here. That holds only while both passes
    // split the texts with the same wordsOf and take variants from the same turkishLetterForms.
    auto known = [&](const std::string& w) { return wordList.count(w) || !unknown.count(w); };
    // Only a word the dictionary refuses as written is judged: "kus" and "kuş" are both words,
    // and which one a text means is for a reader, not for a dictionary, to tell.

    std::vector<std::string> findings;
    std::set<std::string> told;
    for (const ShownText& t : texts)
        for (const std::string& w : wordsOf(t.text)) {
            if (known(w)) continue;
            std::string turkish;
            // Builds the list with its last quote still open, as in "küs" or "kuş; the message
            // below closes it. It stays empty when no variant is known, which selects the misspelt
            // wording.
            for (const std::string& f : turkishLetterForms(w))
                if (known(f)) turkish += (turkish.empty() ? "\"" : "\" or \"") + f;
            const std::string problem =
                !turkish.empty() ? "\"" + w + "\" stands for " + turkish + "\": write it with its Turkish letters"
                                 : "\"" + w +
                                       "\" is not a Turkish word hunspell knows; mend it, or add one of the game's own "
                                       "words to content/words.txt";
            std::string line = t.file + ": \"" + t.text + "\": " + problem;
            // A word repeated in one text, or a text repeated in one file, gives the same line and
            // is told once. The set only detects repeats; the vector keeps the order of the texts.
            if (told.insert(line).second) findings.push_back(line);
        }
    return findings;
}

}  // namespace spelling
