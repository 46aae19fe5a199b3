#pragma once
// espeak-ng is the only Turkish voice Debian has, and it says some words wrong: "süt" and "yün"
// with an ö-like vowel, the vowels round ğ run together ("ağaç" as one long "aaç"), "elma" stressed
// on "el". content/questions/pronunciation.json lists such words with the phonemes espeak-ng
// should say instead, in its own phoneme notation (`espeak-ng -x` prints it):
//
//   {"words": {"süt": "s'yt", "ağaç": "a'atS", "elma": "&lm'a"}}
//
// A word is a form as it is written, matched whole and whatever its casing ("Elma", "ELMA"), so
// every form a bank uses is listed ("süt", "sütü"). Only what espeak-ng is given changes: a clip
// keeps the name its words give it (read_aloud_text.h).
#include <map>
#include <string>
#include <vector>

class Pronunciations {
public:
    Pronunciations() = default;
    // The list in `text` (read from `file`); each mistake is a finding naming the file and word,
    // and the words that read well are kept.
    static Pronunciations read(const std::string& text, const std::string& file, std::vector<std::string>& findings);
    // The list beside the banks (QUESTIONS/pronunciation.json); none there: an empty list.
    static Pronunciations nextToBanks(const std::string& questionsDir, std::vector<std::string>& findings);
    static constexpr const char* fileName = "pronunciation.json";

    // `words` as espeak-ng is given them: each listed word as "[[phonemes]]", the rest unchanged.
    std::string voiced(const std::string& words) const;
    std::size_t size() const { return phonemes_.size(); }

private:
    std::map<std::string, std::string> phonemes_;  // by the word in lower case
};

// A word in lower case as Turkish writes it: "I" is "ı" and "İ" is "i".
std::string turkishLower(const std::string& word);
