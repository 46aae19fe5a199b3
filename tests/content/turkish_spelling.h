#pragma once
// The Turkish a child reads in the game, checked with hunspell and its Turkish dictionary
// (Debian packages hunspell and hunspell-tr) plus the project's own word list
// (content/words.txt). Gathers every shown text of a source tree: the question banks, the texts
// of the scenes and prefabs, and the texts the game's code writes on screen.
#include <set>
#include <string>
#include <vector>

namespace spelling {

// A text as a child sees it, and where it is written.
struct ShownText {
    std::string file;
    std::string text;
};

// Question texts and multiple-choice answers of content/questions/level*.json.
std::vector<ShownText> bankTexts(const std::string& contentDir);
// UiText texts (labels, buttons) and InputField placeholders of content/scenes and content/prefabs.
std::vector<ShownText> sceneTexts(const std::string& contentDir);
// String literals of the game's code that reach the screen: those written into a text label, a
// login message or a floating text, and every literal on a line that holds Turkish letters.
std::vector<ShownText> codeTexts(const std::string& gameDir);

// The words of a text to look up: numbers, symbols, lone letters and words touching a gap
// ("____") are left out, a proper name's suffix ("Ali'nin") is cut at the apostrophe,
// "sürükle-bırak" is two words.
std::vector<std::string> wordsOf(const std::string& text);

// Words of the word list: one a line, '#' starts a comment.
std::set<std::string> readWordList(const std::string& path);

// The same word written with Turkish letters where it has their ASCII stand-ins: c g i o s u
// and C G I O S U may stand for ç ğ ı ö ş ü and Ç Ğ İ Ö Ş Ü. Every mix of them, the word itself
// not included; empty when the word is not plain ASCII.
std::vector<std::string> turkishLetterForms(const std::string& word);

// Runs hunspell once on all the words; returns those the dictionary does not know.
std::set<std::string> unknownWords(const std::set<std::string>& words);

// One line per mistake: the file, the text and the word. A word that neither the dictionary nor
// the list knows is named as an ASCII stand-in when it is one with its Turkish letters put back
// ("Gunes" for "Güneş", "BILGI" upper-cased without the Turkish rules for "BİLGİ"), else as
// misspelt.
std::vector<std::string> spellingFindings(const std::vector<ShownText>& texts, const std::set<std::string>& wordList);

}  // namespace spelling
