/*
 * Reads a rule such as "toplam 10", reads the number a choice shows, and tests whether two numbers
 * meet a rule. NumberRule::parse turns the written rule into a kind and an N, or explains in
 * `problem` why it cannot. fits then applies that kind to a piece and a target. choiceNumber is
 * separate from the rules and tries digits and Turkish number words before keycap emoji.
 */
#include "game/banks/number_rule.h"

#include <sstream>
#include <utility>
#include <vector>

namespace {

// In the order the finding lists them; the words are those of a Turkish maths book.
const char* const ruleWords[] = {"fark", "toplam", "fazla", "eksik", "çarpım", "kat"};
const char* const ruleMeanings[] = {"the two differ by N",  "the two add up to N",   "the target is N more",
                                    "the target is N less", "the two multiply to N", "the target is N times the piece"};
// parse casts an index in ruleWords to Kind, so both tables and the enum must keep the same order.
// Only the tables' lengths are compared here; a new Kind needs its word and meaning at the
// matching place.
static_assert(std::size(ruleWords) == std::size(ruleMeanings));

// The limit of 12 digits keeps std::stoll from overflowing and throwing. Signs, points and spaces
// are refused too.
bool digitsOnly(const std::string& s) {
    if (s.empty() || s.size() > 12) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Turkish numbers in words up to "dokuz yüz doksan dokuz", written apart or together
// ("yirmi üç", "yirmiüç"): a read-aloud `say` is often written so.
std::optional<long long> numberInWords(const std::string& s) {
    static const std::pair<const char*, int> words[] = {
        {"sıfır", 0}, {"bir", 1},     {"iki", 2},     {"üç", 3},      {"dört", 4},    {"beş", 5},   {"altı", 6},
        {"yedi", 7},  {"sekiz", 8},   {"dokuz", 9},   {"on", 10},     {"yirmi", 20},  {"otuz", 30}, {"kırk", 40},
        {"elli", 50}, {"altmış", 60}, {"yetmiş", 70}, {"seksen", 80}, {"doksan", 90}, {"yüz", 100},
    };
    // Without the spaces both spellings read alike: "yirmi üç" and "yirmiüç" each give the values
    // 20 and 3.
    std::string joined;
    for (char c : s)
        if (c != ' ') joined += c;
    // The words one by one, the longest first ("altmış" is no "altı" and "mış").
    std::vector<int> values;
    for (std::size_t at = 0; at < joined.size();) {
        std::size_t length = 0;
        int value = 0;
        for (const auto& [word, v] : words) {
            const std::size_t n = std::char_traits<char>::length(word);
            if (n > length && joined.compare(at, n, word) == 0) length = n, value = v;
        }
        // One stretch that starts no number word makes the whole text no number: "iki elma" fails
        // at "elma".
        if (length == 0) return std::nullopt;
        values.push_back(value);
        at += length;
    }
    // Zero counts only when it stands alone; in "sıfır beş" no part below takes the 0, so the text
    // is refused.
    if (values.size() == 1 && values[0] == 0) return 0;
    // [a unit] yüz, then the tens, then a unit: each part at most once, in that order.
    std::size_t i = 0;
    long long n = 0;
    // "iki yüz kırk beş" gives 2, 100, 40, 5 and so 200 + 40 + 5 = 245. The unit before yüz starts
    // at 2 because Turkish says "yüz" for 100, so "bir yüz" is refused.
    if (i + 1 < values.size() && values[i] >= 2 && values[i] <= 9 && values[i + 1] == 100) {
        n += values[i] * 100;
        i += 2;
    } else if (i < values.size() && values[i] == 100) {
        n += 100;
        ++i;
    }
    if (i < values.size() && values[i] >= 10 && values[i] < 100) n += values[i++];
    if (i < values.size() && values[i] >= 1 && values[i] <= 9) n += values[i++];
    // Values left over were repeated or out of order: in "beş on" the 5 is taken as the unit and
    // the 10 remains.
    if (i != values.size() || values.empty()) return std::nullopt;
    return n;
}

// Enough of Turkish casing for the number words: "İki", "Üç", "Dört", "Altı".
std::string lowered(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c == 'I' ? 'I' : c - 'A' + 'a');
    for (const auto& [upper, lower] : {std::pair{"İ", "i"}, std::pair{"Ü", "ü"}, std::pair{"Ş", "ş"},
                                       std::pair{"I", "ı"}, std::pair{"Ö", "ö"}, std::pair{"Ç", "ç"}})
        for (std::size_t at = s.find(upper); at != std::string::npos; at = s.find(upper, at))
            s.replace(at, std::char_traits<char>::length(upper), lower);
    return s;
}

std::optional<long long> numberIn(const std::string& text) {
    if (text.empty()) return std::nullopt;
    if (digitsOnly(text)) return std::stoll(text);
    return numberInWords(lowered(text));
}

std::optional<long long> keycap(const std::string& picture) {
    // Ten is a single emoji of its own, not a digit with a frame.
    if (picture == "🔟") return 10;
    // A digit, the emoji form selector (sometimes left out) and the keycap frame.
    if (picture.empty() || picture[0] < '0' || picture[0] > '9') return std::nullopt;
    const std::string rest = picture.substr(1);
    if (rest == "\xEF\xB8\x8F\xE2\x83\xA3" || rest == "\xE2\x83\xA3") return picture[0] - '0';
    return std::nullopt;
}

}  // namespace

std::optional<NumberRule> NumberRule::parse(const std::string& written, std::string& problem) {
    std::istringstream in(written);
    std::string word, number, more;
    in >> word >> number;
    // A third word spoils the rule, so "fark 2 3" is refused, and so is "fark" alone, whose number
    // stays empty.
    const bool shaped = digitsOnly(number) && !(in >> more);
    for (std::size_t k = 0; k < std::size(ruleWords); ++k)
        if (word == ruleWords[k]) {
            if (!shaped) {
                problem =
                    "\"" + written + "\" is not a rule: write its word and a whole number, like \"" + word + " 2\"";
                return std::nullopt;
            }
            return NumberRule(static_cast<Kind>(k), std::stoll(number));
        }
    problem = "\"" + written + "\" is not a rule the checker knows (" + known() + ")";
    return std::nullopt;
}

std::string NumberRule::known() {
    std::string list;
    for (std::size_t k = 0; k < std::size(ruleWords); ++k)
        list += (list.empty() ? "" : ", ") + std::string(ruleWords[k]) + " N: " + ruleMeanings[k];
    return list;
}

// The difference holds either way round, but fazla, eksik and kat are read from the piece to the
// target: "fazla 2" accepts piece 5 on target 7, not piece 7 on target 5.
bool NumberRule::fits(long long piece, long long target) const {
    switch (kind_) {
        case Kind::difference:
            return piece - target == n_ || target - piece == n_;
        case Kind::sum:
            return piece + target == n_;
        case Kind::more:
            return target == piece + n_;
        case Kind::less:
            return target == piece - n_;
        case Kind::product:
            return piece * target == n_;
        case Kind::times:
            return target == piece * n_;
    }
    // Not reached for a kind that parse makes; it gives the function a result after the switch.
    return false;
}

// A text without a number does not end the search: text "elma" with say "on iki" gives 12.
std::optional<long long> choiceNumber(const BankChoice& choice) {
    if (auto n = numberIn(choice.text)) return n;
    if (auto n = numberIn(choice.say)) return n;
    return keycap(choice.picture);
}
