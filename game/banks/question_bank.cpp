/*
 * Splits a list of choices into separate lists of words, pictures or spoken words, and turns a
 * colour word into the path of its swatch, where an empty path tells the reader that the word is
 * not in the one colour list both share.
 */
#include "game/banks/question_bank.h"

#include <algorithm>
#include <utility>

namespace {

// Entry n of the result belongs to choices[n]: a choice without the field gives an empty string
// and is not skipped, so lists made from the same choices line up.
template <class F>
std::vector<std::string> each(const std::vector<BankChoice>& choices, F&& field) {
    std::vector<std::string> out;
    out.reserve(choices.size());
    for (const BankChoice& c : choices) out.push_back(field(c));
    return out;
}

// The colour words as a child reads them on the swatch.
const std::vector<std::string> colourList = {"kırmızı", "turuncu",    "sarı",  "yeşil", "mavi", "mor",
                                             "pembe",   "kahverengi", "siyah", "beyaz", "gri"};

// A swatch's file name in ASCII, so every file system keeps it: "yeşil" is "yesil".
std::string asciiFolded(const std::string& word) {
    static const std::pair<const char*, char> letters[] = {{"ç", 'c'}, {"ğ", 'g'}, {"ı", 'i'},
                                                           {"ö", 'o'}, {"ş", 's'}, {"ü", 'u'}};
    std::string out;
    // Each letter in the table takes two bytes in UTF-8, so a match moves on by its whole length.
    // Other bytes are copied as they are: "kırmızı" becomes "kirmizi".
    for (std::size_t i = 0; i < word.size();) {
        bool folded = false;
        for (const auto& [from, to] : letters)
            if (word.compare(i, std::char_traits<char>::length(from), from) == 0) {
                out += to;
                i += std::char_traits<char>::length(from);
                folded = true;
                break;
            }
        if (!folded) out += word[i++];
    }
    return out;
}

}  // namespace

std::vector<std::string> choiceTexts(const std::vector<BankChoice>& choices) {
    return each(choices, [](const BankChoice& c) { return c.text; });
}

std::vector<std::string> choicePictures(const std::vector<BankChoice>& choices) {
    return each(choices, [](const BankChoice& c) { return c.picture; });
}

std::vector<std::string> choiceSpoken(const std::vector<BankChoice>& choices) {
    return each(choices, [](const BankChoice& c) { return c.spoken(); });
}

// The match is exact, casing included: "Yeşil" gives an empty path.
std::string colourSwatch(const std::string& colourWord) {
    if (std::find(colourList.begin(), colourList.end(), colourWord) == colourList.end()) return {};
    return "colours/" + asciiFolded(colourWord);
}

const std::vector<std::string>& colourWords() { return colourList; }
