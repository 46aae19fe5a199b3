// The words espeak-ng's Turkish says wrong, said right through content/questions/pronunciation.json:
// espeak-ng's own phoneme output (-x) for the words as the clips give them to it.
#include "game/banks/pronunciation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/registry.h"

namespace {

namespace fs = std::filesystem;

const std::string questions = std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions";

Pronunciations shippedList() {
    std::vector<std::string> findings;
    Pronunciations list = Pronunciations::nextToBanks(questions, findings);
    EXPECT_EQ(findings, std::vector<std::string>{});
    return list;
}

// espeak-ng's phonemes for each text, as the voice clip writer runs it (the Turkish voice, the
// words from a file), the lines of one text joined by spaces.
std::vector<std::string> phonemes(const std::vector<std::string>& texts) {
    const fs::path file = fs::temp_directory_path() / ("bilgiyolu-phonemes-" + std::to_string(::getpid()) + ".txt");
    std::vector<std::string> out;
    for (const std::string& text : texts) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        const std::string command = "espeak-ng -v tr -q -x -f " + file.string();
        std::string said;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            std::array<char, 4096> chunk;
            for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
                said.append(chunk.data(), n);
            ::pclose(pipe);
        }
        std::istringstream in(said);
        std::string joined;
        for (std::string part; in >> part;) joined += (joined.empty() ? "" : " ") + part;
        out.push_back(joined);
    }
    fs::remove(file);
    return out;
}

TEST(Pronunciation, TheWordsEspeakSaysWrongAreSaidRight) {
    // espeak-ng's ü is "y", its ö-like "Y" the fault; "'" is the stress, before its syllable;
    // "a'a" two vowels round a ğ, where espeak-ng said one long "a:".
    const std::pair<const char*, const char*> cases[] = {
        {"süt", "s'yt"},       {"Süt", "s'yt"},   {"yün", "j'yn"},
        {"üç", "'ytS"},        {"ağaç", "a'atS"}, {"Kaplumbağa", "kapLUmba'a"},
        {"küçüğü", "kytSy'y"}, {"Elma", "elm'a"}, {"deniz", "den'iz"},
        {"üzüm", "yz'ym"},
    };
    const Pronunciations list = shippedList();
    std::vector<std::string> texts;
    for (const auto& [word, said] : cases) texts.push_back(list.voiced(word));
    const std::vector<std::string> got = phonemes(texts);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], cases[i].second) << cases[i].first;
}

// The faults espeak-ng makes with every such word, looked for in every word the banks have: an ü
// said as ö ("Y"), and the two vowels round a ğ run into one long one ("a:"). A word the banks gain
// that espeak-ng says so needs its line in the list; the finding says what espeak-ng makes of it.
TEST(Pronunciation, NoWordOfTheBanksIsSaidWithTheWrongVowel) {
    std::set<std::string> words;
    const std::regex word("[A-Za-zçğıöşüÇĞİÖŞÜâîû]+");
    for (const auto& entry : fs::directory_iterator(questions)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == Pronunciations::fileName) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Every text of the bank, wherever it is: what is not said costs a look-up, no more.
        std::function<void(const engine::Json&)> walk = [&](const engine::Json& j) {
            if (j.is_string()) {
                const std::string s = j.get<std::string>();
                for (std::sregex_iterator it(s.begin(), s.end(), word), end; it != end; ++it) words.insert(it->str());
            }
            for (const auto& child : j)
                if (j.is_structured()) walk(child);
        };
        walk(engine::Json::parse(text.str()));
    }
    const std::regex vowelsRoundG("[aeıioöuü]ğ[aeıioöuü]");
    // A vowel made long ("a:"); a consonant made long ("t:" in "gittiği") is right, and so is the
    // vowel before a ğ that no vowel follows ("sağlık", "yağmur").
    const std::regex longVowel("[aeiouyEIOUWY@&]:");
    const std::regex gBeforeNoVowel("ğ([^aeıioöuü]|$)");
    auto count = [](const std::string& s, const std::regex& r) {
        return std::distance(std::sregex_iterator(s.begin(), s.end(), r), std::sregex_iterator());
    };
    std::vector<std::string> suspects;
    for (const std::string& w : words) {
        const std::string lower = turkishLower(w);
        if (lower.find("ü") != std::string::npos || std::regex_search(lower, vowelsRoundG)) suspects.push_back(w);
    }
    ASSERT_GT(suspects.size(), 10u) << "the banks have ü and ğ words: the gathering found none";
    const Pronunciations list = shippedList();
    std::vector<std::string> texts;
    for (const std::string& w : suspects) texts.push_back(list.voiced(w));
    const std::vector<std::string> said = phonemes(texts);
    std::string wrong;
    for (std::size_t i = 0; i < said.size(); ++i) {
        const std::string lower = turkishLower(suspects[i]);
        const bool uAsO = lower.find("ü") != std::string::npos && said[i].find('Y') != std::string::npos;
        const bool merged =
            std::regex_search(lower, vowelsRoundG) && count(said[i], longVowel) > count(lower, gBeforeNoVowel);
        if (uAsO || merged)
            wrong += "\n  \"" + lower + "\": espeak-ng says \"" + said[i] + "\" (" +
                     (uAsO ? "ü as ö: Y for y" : "the vowels round ğ as one long one") + ")";
    }
    EXPECT_TRUE(wrong.empty()) << "add these words to " << questions << "/" << Pronunciations::fileName << ":" << wrong;
}

TEST(Pronunciation, AListedWordIsMatchedWholeInAnyCasingAndTheRestIsLeftAsWritten) {
    std::vector<std::string> findings;
    const Pronunciations list =
        Pronunciations::read(R"({"words": {"süt": "s'yt", "ılık": "@L'@k", "ikiz": "ik'iz"}})", "p.json", findings);
    ASSERT_EQ(findings, std::vector<std::string>{});
    const std::pair<const char*, const char*> cases[] = {
        {"Süt beyazdır.", "[[s'yt]] beyazdır."},
        {"SÜT, süt ve sütlaç", "[[s'yt]], [[s'yt]] ve sütlaç"},
        {"Ilık su; İkiz kardeşler", "[[@L'@k]] su; [[ik'iz]] kardeşler"},
        {"Süt'ü 3 süt", "[[s'yt]]'ü 3 [[s'yt]]"},
        {"Birinci cevap: Kırmızı.", "Birinci cevap: Kırmızı."},
    };
    for (const auto& [text, voiced] : cases) EXPECT_EQ(list.voiced(text), voiced) << text;
}

TEST(Pronunciation, AnEntryWrittenWrongIsAFindingAndTheOthersStillCount) {
    std::vector<std::string> findings;
    const Pronunciations list = Pronunciations::read(
        R"({"words": {"süt": "s'yt", "iki kelime": "x", "yün": "j'yn]] rm [[", "Elma": 3, "elma": "elm'a", "SÜT": "s'yt"}})",
        "p.json", findings);
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "p.json: word \"Elma\": expected espeak-ng phonemes as a text, like \"s'yt\" (printable "
                            "ASCII, no brackets)",
                            "p.json: word \"iki kelime\": not one word (letters only, as a bank writes it)",
                            "p.json: word \"süt\": listed twice (in another casing)",
                            "p.json: word \"yün\": expected espeak-ng phonemes as a text, like \"s'yt\" (printable "
                            "ASCII, no brackets)",
                        }));
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.voiced("elma yün"), "[[elm'a]] yün");

    findings.clear();
    Pronunciations::read(R"(["süt"])", "p.json", findings);
    EXPECT_EQ(findings, (std::vector<std::string>{
                            "p.json: expected {\"words\": {\"elma\": \"elm'a\", ...}}, a word and its phonemes each"}));
}

}  // namespace
