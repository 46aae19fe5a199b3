// The rules for what a request may carry: form decoding, names, scores, passwords.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "server/http/form_data.h"
#include "server/service/field_rules.h"

using namespace server;

namespace {

// Calls the input checks directly with literal values, so no server or store is running. The
// user-name table pairs raw bytes with a verdict and a label; one parameterised test runs once for
// each row, and the label names that row in the test list and in a failure. Scores, passwords and
// form bodies are checked in plain tests, where a refused score or form shows as an empty
// optional.
struct NameCase {
    const char* label;
    std::string name;
    bool valid;
};

// Test names carry the label; gtest would otherwise print the raw bytes.
void PrintTo(const NameCase& value, std::ostream* out) { *out << value.label; }

class UserNameRules : public testing::TestWithParam<NameCase> {};

TEST_P(UserNameRules, AcceptsOnlyShortCleanUtf8) {
    EXPECT_EQ(fieldRules::isValidUserName(GetParam().name), GetParam().valid) << GetParam().label;
}

// The length limit counts characters, not bytes: 16 letters and 16 two-byte "ş" make 48 bytes and
// pass, while 33 ASCII letters fail. The nul row gives std::string a length of 3, since the
// literal alone would end at the nul and leave just "a". U+2030 is E2 80 B0 and shares its first
// two bytes with the override U+202E, E2 80 AE, so a check that looked at those two alone would
// refuse it wrongly.
INSTANTIATE_TEST_SUITE_P(
    Names, UserNameRules,
    testing::Values(
        NameCase{"ascii", "ali", true}, NameCase{"turkish", "Çağrı Şimşek", true}, NameCase{"one character", "x", true},
        NameCase{"blanks only", "   ", true},
        NameCase{"32 two-byte characters",
                 std::string(16, 'a') +
                     [] {
                         // A loop, because the fill constructor of std::string repeats a single
                         // char and "ş" takes two.
                         std::string s;
                         for (int i = 0; i < 16; ++i) s += "ş";
                         return s;
                     }(),
                 true},
        NameCase{"four-byte character", "\xF0\x9F\x98\x80", true}, NameCase{"empty", "", false},
        NameCase{"33 characters", std::string(33, 'a'), false}, NameCase{"line feed", "a\nb", false},
        NameCase{"nul", std::string("a\0b", 3), false}, NameCase{"delete", "a\x7F", false},
        NameCase{"C1 control U+0085", "a\xC2\x85", false}, NameCase{"lone continuation byte", "a\x80", false},
        NameCase{"overlong slash", "\xC0\xAF", false}, NameCase{"truncated sequence", "\xC5", false},
        NameCase{"surrogate half", "\xED\xA0\x80", false}, NameCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
        NameCase{"latin-1 byte", "\xE7", false}, NameCase{"right-to-left override", "ali\u202E321", false},
        NameCase{"first strong isolate", "a\u2068b", false}, NameCase{"pop directional isolate", "a\u2069", false},
        NameCase{"left-to-right mark", "\u200Eali", false}, NameCase{"right-to-left mark", "ali\u200F", false},
        NameCase{"arabic letter mark", "a\u061Cb", false}, NameCase{"zero-width joiner", "al\u200Di", false},
        NameCase{"zero-width space", "al\u200Bi", false}, NameCase{"byte order mark", "\uFEFFali", false},
        NameCase{"soft hyphen", "a\u00ADli", false}, NameCase{"tag character", "ali\U000E0041", false},
        NameCase{"line separator", "a\u2028b", false}, NameCase{"per mille beside the overrides", "a\u2030", true},
        NameCase{"arabic letters", "\u0639\u0644\u064A", true}),
    [](const testing::TestParamInfo<NameCase>& info) {
        // gtest takes only letters, digits and underscores here, so "C1 control U+0085" becomes
        // "C1_control_U_0085". Labels must still differ after this, as test names must be unique.
        std::string id;
        // std::isalnum is undefined for negative values other than EOF, which a plain char can
        // hold; hence the cast.
        for (const char c : std::string(info.param.label)) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return id;
    });

TEST(ScoreRules, TakesDecimalInt32Only) {
    EXPECT_EQ(fieldRules::parseScore("0"), 0);
    EXPECT_EQ(fieldRules::parseScore("120"), 120);
    EXPECT_EQ(fieldRules::parseScore("-5"), -5);
    EXPECT_EQ(fieldRules::parseScore("2147483647"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the literal with a
    // minus before it would have a wider type.
    EXPECT_EQ(fieldRules::parseScore("-2147483648"), -2147483647 - 1);
    // Nothing is skipped or cut short: "12a" does not become 12, and a number one past either end
    // of the range is refused, not clamped.
    for (const char* bad :
         {"", "2147483648", "-2147483649", "+5", " 5", "5 ", "12a", "1e3", "0x10", "-", "99999999999999999999"}) {
        EXPECT_FALSE(fieldRules::parseScore(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(PasswordRules, OneTo256Bytes) {
    EXPECT_TRUE(fieldRules::isValidPassword("p"));
    EXPECT_TRUE(fieldRules::isValidPassword(std::string(256, 'p')));
    EXPECT_FALSE(fieldRules::isValidPassword(""));
    EXPECT_FALSE(fieldRules::isValidPassword(std::string(257, 'p')));
}

TEST(FormDataParse, DecodesEscapesAndPlus) {
    // The body has exactly the three fields allowed. It is split before it is decoded, so %26 ends
    // up as an "&" inside the password instead of starting a fourth field.
    const auto form = FormData::parse("userName=%C3%87a%C4%9Fr%C4%B1+%C5%9E&userPass=%27+OR+1%3D1+--%26&empty=", 3);
    ASSERT_TRUE(form);
    EXPECT_EQ(*form->field("userName"), "Çağrı Ş");
    EXPECT_EQ(*form->field("userPass"), "' OR 1=1 --&");
    EXPECT_EQ(*form->field("empty"), "");
    // A field sent without a value is an empty string, one that was not sent is a null pointer, so
    // a caller must test the pointer before reading it.
    EXPECT_EQ(form->field("member"), nullptr);
}

TEST(FormDataParse, RefusesMalformedBodies) {
    // No body here has more than two fields, so the limit of 4 plays no part. What is refused is a
    // part without "=", an empty part at either end, an escape without two hex digits, in a name
    // or a value, and a repeated name.
    for (const char* bad : {"userName", "a=1&b", "a=1&", "&a=1", "a=%4", "a=%G1", "a=%", "a=1&a=2", "%zz=1"}) {
        EXPECT_FALSE(FormData::parse(bad, 4).has_value()) << bad;
    }
    // An empty body counts as no fields at all, not as one empty part.
    EXPECT_TRUE(FormData::parse("", 4).has_value());
}

TEST(FormDataParse, TakesAsManyFieldsAsAllowedAndNoMore) {
    EXPECT_TRUE(FormData::parse("a=1&b=2&c=3", 3).has_value());
    EXPECT_FALSE(FormData::parse("a=1&b=2&c=3&d=4", 3).has_value());
    // Counted before decoding: a broken escape in a field past the limit changes nothing.
    EXPECT_FALSE(FormData::parse("a=1&b=2&c=3&d=%", 3).has_value());
}

}  // namespace
