// Names as the board shows them: one spelling for what looks the same, and Turkish letters kept
// apart.

#include "server/store/user_name.h"

#include <gtest/gtest.h>

#include <string>

using namespace server;

namespace {

TEST(UserNames, LookAlikeSpellingsBecomeOneAndTurkishLettersStayApart) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    for (const Case& c : {
             Case{"Ayşe", "Ayşe"},
             Case{"Ays\u0327e", "Ayşe"},               // a combining cedilla
             Case{"Ayşe ", "Ayşe"},                    // a trailing space
             Case{"\tAyşe\u00a0", "Ayşe"},             // a tab and a no-break space
             Case{"Ayşe\u202fYılmaz", "Ayşe Yılmaz"},  // a narrow no-break space inside
             Case{"Ayşe   Yılmaz", "Ayşe Yılmaz"},
             Case{"\uff21\uff4c\uff49", "Ali"},              // fullwidth letters
             Case{"\U0001d41a\U0001d425\U0001d422", "ali"},  // mathematical bold
             Case{"I\u0307stanbul", "İstanbul"},             // I and a combining dot: İ
             Case{"ALI", "ALI"},
             Case{"ALİ", "ALİ"},
             Case{"alı", "alı"},
             Case{"çağrı", "çağrı"},
             Case{"   ", ""},
         }) {
        EXPECT_EQ(UserName::normalised(c.typed), c.stored) << c.typed;
    }
    EXPECT_EQ(UserName::normalised("\xff"), std::nullopt);
    EXPECT_EQ(UserName::normalised("a\xc3"), std::nullopt);
}

TEST(UserNames, MixedScriptsAndStrayMarksAreLookAlikes) {
    struct Case {
        const char* name;
        bool distinct;
    };
    for (const Case& c : {
             Case{"ali", true},
             Case{"Çağrı Şimşek 3-A", true},
             Case{"\u0430li", false},           // a Cyrillic а among Latin letters
             Case{"\u0410\u043b\u0438", true},  // Али, Cyrillic throughout
             Case{"\u03b1li", false},           // a Greek alpha
             Case{"ali\u0301", true},           // composes: alí
             Case{"ali\u0307", false},          // a dot that no composed i takes
             Case{"a\u0308\u0308", false},      // two marks: one composes, one stays
             Case{"\u0301ali", false},
             Case{"\u0645\u064f\u062d\u064e\u0645\u0651\u064e\u062f", true},  // Arabic with its vowel marks
             Case{"\u0645\u062d\u0645\u062fali", false},
             Case{"12345", true},
         }) {
        const auto normalised = UserName::normalised(c.name);
        ASSERT_TRUE(normalised) << c.name;
        EXPECT_EQ(UserName::isDistinct(*normalised), c.distinct) << c.name;
    }
}

}  // namespace
