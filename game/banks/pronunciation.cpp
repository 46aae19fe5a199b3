/*
 * Keeps a list of words with their phonemes and puts the phonemes into texts that are to be
 * spoken. nextToBanks loads the file beside the banks and hands its text to read, which checks
 * each entry and stores the good ones under their lower-case form. voiced cuts a text into runs of
 * letters and looks each run up in that same form. Loading reports its problems in `findings` and
 * still returns a usable object, if need be an empty one.
 */
#include "game/banks/pronunciation.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/core/scene_file_json.h"

namespace {

// The length of the letter at `at` (ç, ğ, ı, ö, ş, ü, their capitals and the circumflexed vowels
// are two bytes each), 0 where there is none: digits, spaces, signs and the apostrophe end a word.
std::size_t letterAt(const std::string& s, std::size_t at) {
    const unsigned char c = static_cast<unsigned char>(s[at]);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return 1;
    static const char* const turkish[] = {"ç", "ğ", "ı", "ö", "ş", "ü", "Ç", "Ğ", "İ", "Ö", "Ş", "Ü", "â", "î", "û"};
    for (const char* letter : turkish)
        if (s.compare(at, std::char_traits<char>::length(letter), letter) == 0)
            return std::char_traits<char>::length(letter);
    return 0;
}

// voiced looks up whole runs of letters, so an entry with a space, digit or apostrophe could never
// match; read refuses it instead. An empty word is refused as well.
bool oneWord(const std::string& s) {
    std::size_t at = 0;
    while (at < s.size()) {
        const std::size_t n = letterAt(s, at);
        if (n == 0) return false;
        at += n;
    }
    return !s.empty();
}

// espeak-ng's phoneme notation is printable ASCII; brackets would end the phoneme input early.
bool phonemeLike(const std::string& p) {
    // Bytes of non-ASCII letters fail whether char is signed or not: as negative values they are
    // below the space, as positive ones above 0x7f.
    return !p.empty() &&
           std::all_of(p.begin(), p.end(), [](char c) { return c > ' ' && c < 0x7f && c != '[' && c != ']'; });
}

}  // namespace

std::string turkishLower(const std::string& word) {
    static const std::pair<const char*, const char*> capitals[] = {{"İ", "i"}, {"I", "ı"}, {"Ç", "ç"}, {"Ğ", "ğ"},
                                                                   {"Ö", "ö"}, {"Ş", "ş"}, {"Ü", "ü"}};
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        bool replaced = false;
        for (const auto& [upper, lower] : capitals) {
            const std::size_t n = std::char_traits<char>::length(upper);
            if (word.compare(i, n, upper) == 0) {
                out += lower;
                i += n;
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        const char c = word[i++];
        // Bytes of other multi-byte characters lie outside A to Z and are copied unchanged.
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

Pronunciations Pronunciations::read(const std::string& text, const std::string& file,
                                    std::vector<std::string>& findings) {
    Pronunciations out;
    engine::Json root;
    try {
        root = engine::parseSceneJson(text, file);
    } catch (const engine::SceneFileError& e) {
        findings.push_back(e.what());
        return out;
    }
    // A file of the wrong shape is dropped as a whole, and any key beside "words" counts as wrong.
    // Further down, a bad entry costs only itself.
    if (!root.is_object() || !root.contains("words") || !root["words"].is_object() || root.size() != 1) {
        findings.push_back(file + ": expected {\"words\": {\"elma\": \"elm'a\", ...}}, a word and its phonemes each");
        return out;
    }
    for (auto it = root["words"].begin(); it != root["words"].end(); ++it) {
        const std::string& word = it.key();
        if (!oneWord(word)) {
            findings.push_back(file + ": word \"" + word + "\": not one word (letters only, as a bank writes it)");
            continue;
        }
        if (!it->is_string() || !phonemeLike(it->get<std::string>())) {
            findings.push_back(file + ": word \"" + word +
                               "\": expected espeak-ng phonemes as a text, like \"s'yt\" (printable ASCII, no "
                               "brackets)");
            continue;
        }
        // The key is lower-cased, so "Elma" and "elma" collide. emplace then keeps the entry
        // stored first, and the later one becomes a finding.
        if (!out.phonemes_.emplace(turkishLower(word), it->get<std::string>()).second)
            findings.push_back(file + ": word \"" + word + "\": listed twice (in another casing)");
    }
    return out;
}

Pronunciations Pronunciations::nextToBanks(const std::string& questionsDir, std::vector<std::string>& findings) {
    const std::filesystem::path path = std::filesystem::path(questionsDir) / fileName;
    std::error_code ec;
    // Having no such file is normal and gives no finding; the empty list makes voiced return its
    // text unchanged.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return read(text.str(), path.string(), findings);
}

// With süt listed as s'yt, "Süt iç!" becomes "[[s'yt]] iç!". Anything that is not a letter is
// copied byte by byte, and an unlisted word keeps its own casing.
std::string Pronunciations::voiced(const std::string& words) const {
    if (phonemes_.empty()) return words;
    std::string out;
    for (std::size_t i = 0; i < words.size();) {
        if (letterAt(words, i) == 0) {
            out += words[i++];
            continue;
        }
        // The run must match as a whole: "sütü" does not use the entry for süt, but in "süt'ü" the
        // apostrophe ends the word, so süt is replaced and ü stays.
        std::size_t end = i;
        while (end < words.size() && letterAt(words, end) > 0) end += letterAt(words, end);
        const std::string word = words.substr(i, end - i);
        const auto found = phonemes_.find(turkishLower(word));
        out += found == phonemes_.end() ? word : "[[" + found->second + "]]";
        i = end;
    }
    return out;
}
