#include "game/banks/read_aloud_text.h"

#include <cstdint>
#include <cstdio>
#include <regex>

namespace {

// Part of every clip's hash: clips made with other voice settings are not taken for these.
constexpr const char* voiceTag = "espeak-ng tr 140\n";

const char* const ordinals[] = {"Birinci", "İkinci", "Üçüncü", "Dördüncü", "Beşinci", "Altıncı"};

std::string spoken(std::string s) {
    static const std::regex gap("_{2,}");
    static const std::regex howMuch("=\\s*\\?");
    static const std::regex minus("\\s-\\s");
    static const std::regex equals("\\s*=\\s*");
    // The voice passes over the signs of multiplying and dividing: "7 × 8" would be "yedi sekiz".
    static const std::regex times("\\s*×\\s*");
    static const std::regex dividedBy("\\s*÷\\s*");
    s = std::regex_replace(s, gap, "boşluk");
    s = std::regex_replace(s, times, " çarpı ");
    s = std::regex_replace(s, dividedBy, " bölü ");
    s = std::regex_replace(s, howMuch, "kaç eder?");
    s = std::regex_replace(s, minus, " eksi ");
    s = std::regex_replace(s, equals, " eşittir ");
    const auto last = s.find_last_not_of(" \t\r\n");
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

// A full stop where the sentence has none, so the voice pauses before the next one.
std::string sentence(std::string s) {
    if (!s.empty() && std::string(".?!:").find(s.back()) == std::string::npos) s += '.';
    return s;
}

}  // namespace

std::string readAloudText(const std::string& question, const std::vector<std::string>& answers) {
    std::string text = spoken(question);
    std::size_t said = 0;
    for (const std::string& answer : answers) {
        const std::string a = spoken(answer);
        if (a.empty() || said >= std::size(ordinals)) continue;
        text = sentence(text) + " " + ordinals[said++] + " cevap: " + a;
    }
    return said > 0 ? sentence(text) : text;
}

std::string answerOrdinal(std::size_t index) {
    return index < std::size(ordinals) ? std::string(ordinals[index]) + " cevap" : "";
}

std::string readAloudClipName(const std::string& text) {
    // FNV-1a: short, stable across builds and machines, and plenty for a few hundred clips.
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : std::string(voiceTag) + text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return std::string(hex) + ".wav";
}

std::string readAloudClip(const std::string& text) { return "voices/" + readAloudClipName(text); }
