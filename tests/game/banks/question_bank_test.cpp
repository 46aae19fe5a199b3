// The bank reader as the game uses it: what a teacher wrote comes through as written, and a bank
// with a slip is refused with its first finding (the checker's table is in tests/e2e).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "engine/io/image_codec.h"
#include "game/banks/bank_picture.h"
#include "game/banks/number_rule.h"
#include "game/banks/question_bank_reader.h"

namespace {

std::string shipped(int level) {
    return std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level" + std::to_string(level) + ".json";
}

// The game reads every shipped bank whole, with each level's answer count (what the content check
// asks beyond this, the pools and the tags, is the build's content_check test).
TEST(QuestionBank, EveryShippedBankPlaysWhole) {
    for (int level = 1; level <= 8; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        QuestionBank b;
        ASSERT_NO_THROW(b = loadQuestionBank(shipped(level)));
        EXPECT_EQ(b.level, level);
        for (const auto& q : b.multipleChoice)
            EXPECT_EQ(static_cast<int>(q.answers.size()), answersAtLevel(level)) << q.question;
        EXPECT_FALSE(b.multipleChoice.empty() || b.gapFill.empty() || b.dragAndDrop.empty());
    }
}

// The number a piece or target shows, as a number rule reads it, and the rules themselves.
TEST(NumberRule, ReadsTheNumberOfAChoiceAndJudgesEachDropAlone) {
    const std::pair<BankChoice, std::optional<long long>> numbers[] = {
        {{"12", "", ""}, 12},
        {{"", "7️⃣", ""}, 7},
        {{"", "7\xE2\x83\xA3", ""}, 7},
        {{"", "🔟", ""}, 10},
        {{"", "🍎", "on iki"}, 12},
        {{"Yirmi üç", "🍎", ""}, 23},
        {{"", "🍎", "yüz yirmi"}, 120},
        {{"", "🍎", "iki yüz beş"}, 205},
        {{"Altmış", "🍎", ""}, 60},
        {{"", "🍎", "sıfır"}, 0},
        {{"", "🍎", "elma"}, std::nullopt},
        {{"", "🍎", "bir bir"}, std::nullopt},
        {{"12a", "🍎", ""}, std::nullopt},
        {{"", "🍎", ""}, std::nullopt},
    };
    for (const auto& [choice, n] : numbers)
        EXPECT_EQ(choiceNumber(choice), n) << choice.text << choice.picture << choice.say;

    const struct {
        const char* rule;
        long long piece, target;
        bool fits;
    } drops[] = {
        {"fark 2", 5, 3, true},     {"fark 2", 3, 5, true},    {"fark 2", 3, 4, false},    {"toplam 10", 3, 7, true},
        {"toplam 10", 3, 6, false}, {"fazla 1", 3, 4, true},   {"fazla 1", 4, 3, false},   {"eksik 2", 9, 7, true},
        {"eksik 2", 7, 9, false},   {"çarpım 12", 3, 4, true}, {"çarpım 12", 2, 4, false}, {"kat 2", 4, 8, true},
        {"kat 2", 8, 4, false},
    };
    for (const auto& d : drops) {
        std::string problem;
        const std::optional<NumberRule> rule = NumberRule::parse(d.rule, problem);
        ASSERT_TRUE(rule) << problem;
        EXPECT_EQ(rule->fits(d.piece, d.target), d.fits) << d.rule << " " << d.piece << " on " << d.target;
    }
    for (const char* bad : {"fark", "fark iki", "fark 2 3", "bölüm 2", "", "Fark 2"}) {
        std::string problem;
        EXPECT_FALSE(NumberRule::parse(bad, problem)) << bad;
        EXPECT_FALSE(problem.empty()) << bad;
    }
}

TEST(QuestionBank, AGapIsReadInScreenPixels) {
    BankReading r = readQuestionBank(
        R"({"level": 2, "gapFill": [{"question": "a ____", "pieces": ["🔴", "🔵", "🟢"], "right": 1, "gap": [640, 300.5]}]})",
        "b.json");
    ASSERT_TRUE(r.findings.empty()) << r.findings.front();
    ASSERT_TRUE(r.bank.gapFill.at(0).gap);
    EXPECT_FLOAT_EQ(r.bank.gapFill[0].gap->x, 640);
    EXPECT_FLOAT_EQ(r.bank.gapFill[0].gap->y, 300.5f);
}

TEST(QuestionBank, AChoiceIsAWordAPictureBothOrAColourAndEveryQuestionCarriesItsTags) {
    BankReading r = readQuestionBank(R"({"level": 1, "multipleChoice": [{
        "id": "renk-elma", "grade": 1, "subject": "Hayat Bilgisi", "skill": "renkler",
        "explanation": "Olgun elma kırmızıdır.", "hint": "Elmaya bak.",
        "question": "Elma ne renktir?", "right": 2,
        "answers": ["Mavi", {"picture": "🍌", "say": "muz"}, {"colour": "kırmızı"}]}],
      "dragAndDrop": [{"question": "Eşleştir.", "rule": "fark 2",
        "pieces": [{"picture": "🔴", "text": "bir"}, "🔵", "🟢"], "targets": ["🟥", "🟦", "🟩"]}]})",
                                     "b.json");
    ASSERT_TRUE(r.findings.empty()) << r.findings.front();
    const BankMultipleChoice& q = r.bank.multipleChoice.at(0);
    EXPECT_EQ(q.id, "renk-elma");
    EXPECT_EQ(q.grade, 1);
    EXPECT_EQ(q.subject, "Hayat Bilgisi");
    EXPECT_EQ(q.skill, "renkler");
    EXPECT_EQ(q.explanation, "Olgun elma kırmızıdır.");
    EXPECT_EQ(q.hint, "Elmaya bak.");
    EXPECT_EQ(q.answers[0], (BankChoice{"Mavi", "", ""}));
    EXPECT_EQ(q.answers[1], (BankChoice{"", "🍌", "muz"}));
    EXPECT_EQ(q.answers[2], (BankChoice{"Kırmızı", "colours/kirmizi", ""}));
    EXPECT_EQ(choiceSpoken(q.answers), (std::vector<std::string>{"Mavi", "muz", "Kırmızı"}));
    const BankDragAndDrop& d = r.bank.dragAndDrop.at(0);
    EXPECT_EQ(d.rule, "fark 2");
    EXPECT_EQ(d.pieces[0], (BankChoice{"bir", "🔴", ""}));
    EXPECT_EQ(d.targets[2], (BankChoice{"", "🟩", ""}));
}

TEST(QuestionBank, AChoiceOrATagWrittenWrongIsAFinding) {
    struct Case {
        const char* bank;
        const char* finding;
    };
    const Case cases[] = {
        {R"({"level": 1, "multipleChoice": [{"question": "?", "right": 0, "answers": ["a", "b", {"colour": "lacivert"}]}]})",
         "b.json: multipleChoice 1 (\"?\"), field \"answers[2].colour\": \"lacivert\" is not a colour word (kırmızı, "
         "turuncu, sarı, yeşil, mavi, mor, pembe, kahverengi, siyah, beyaz, gri)"},
        {R"({"level": 1, "multipleChoice": [{"question": "?", "right": 0, "answers": ["a", "b", {"say": "c"}]}]})",
         "b.json: multipleChoice 1 (\"?\"), field \"answers[2]\": needs a text, a picture or a colour"},
        {R"({"level": 1, "gapFill": [{"question": "? ____", "right": 0, "pieces": ["🔴", "🔵", {"text": "yeşil"}]}]})",
         "b.json: gapFill 1 (\"? ____\"), field \"pieces[2]\": needs a picture (a piece is dragged by its picture)"},
        {R"({"level": 1, "multipleChoice": [{"question": "?", "right": 0, "answers": ["a", "b", "c"], "grade": 5}]})",
         "b.json: multipleChoice 1 (\"?\"), field \"grade\": expected a grade from 1 to 4, found 5"},
        {R"({"level": 1, "multipleChoice": [{"question": "?", "right": 0, "answers": ["a", "b", "c"], "subject": "Müzik"}]})",
         "b.json: multipleChoice 1 (\"?\"), field \"subject\": \"Müzik\" is not a subject (Türkçe, Matematik, Hayat "
         "Bilgisi, Fen Bilimleri)"},
        {R"({"level": 1, "multipleChoice": [{"question": "?", "right": 0, "answers": ["a", {"text": "a"}, "c"]}]})",
         "b.json: multipleChoice 1 (\"?\"), field \"answers[1]\": \"a\" is written twice; a child could not tell "
         "them apart"},
    };
    for (const Case& c : cases) {
        BankReading r = readQuestionBank(c.bank, "b.json");
        ASSERT_EQ(r.findings.size(), 1u) << c.bank;
        EXPECT_EQ(r.findings[0], c.finding);
        EXPECT_EQ(r.bank.questionCount(), 0u) << c.bank;
    }
}

TEST(QuestionBank, TheGameRefusesABankWithItsFirstFinding) {
    BankReading r =
        readQuestionBank(R"({"level": 1, "multipleChoice": [{"question": "?", "answers": ["a", "b"], "right": 0}],
        "dragAndDrop": [7]})",
                         "b.json");
    ASSERT_EQ(r.findings.size(), 2u);
    EXPECT_EQ(r.findings[0], "b.json: multipleChoice 1 (\"?\"), field \"answers\": expected 3 answers, found 2");
    EXPECT_EQ(r.findings[1], "b.json: dragAndDrop 1: expected a question (a JSON object), found an integer");
    EXPECT_TRUE(r.bank.multipleChoice.empty());
    EXPECT_THROW(loadQuestionBank("/nonexistent/level1.json"), QuestionBankError);
}

TEST(BankPicture, EmojiTheFontDrawsPassTheCheck) {
    EXPECT_EQ(checkPicture("7️⃣"), "");
    EXPECT_EQ(checkPicture("🍎"), "");
}

// Every colour word has its swatch among the built assets, so the picture check knows it: a
// rounded square of its colour with a pattern in another tone of it, ringed dark outside and
// light inside, in a transparent corner; no two swatches alike.
TEST(BankPicture, EveryColourWordHasItsPatternedSwatch) {
    std::set<std::string> looks;
    for (const std::string& word : colourWords()) {
        SCOPED_TRACE(word);
        const std::string swatch = colourSwatch(word);
        EXPECT_EQ(checkPicture(swatch), "");
        std::optional<engine::Image> image =
            engine::loadImageFile(std::string(BILGIYOLU_ASSET_DIR) + "/" + swatch + ".png");
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, 256);
        ASSERT_EQ(image->height, 256);
        EXPECT_EQ(image->pixel(2, 2)[3], 0);
        // Along the middle row from the left edge: clear, then the dark ring, the light one, the colour.
        auto brightness = [&](int x) {
            const std::uint8_t* p = image->pixel(x, 128);
            return p[3] < 200 ? -1 : (p[0] + p[1] + p[2]) / 3;
        };
        int x = 0;
        while (x < 64 && brightness(x) < 0) ++x;
        EXPECT_LT(brightness(x + 3), 60) << "the dark ring";
        while (x < 64 && brightness(x) < 128) ++x;
        EXPECT_GT(brightness(x + 2), 230) << "the light ring";
        // The square itself holds two tones of one colour: the pattern's and the ground's.
        auto tone = [&](int px, int y) {
            const std::uint8_t* p = image->pixel(px, y);
            return (p[0] / 24) * 10000 + (p[1] / 24) * 100 + p[2] / 24;
        };
        std::set<int> tones;
        for (int y = 60; y < 196; y += 3)
            for (int px = 60; px < 196; px += 3) tones.insert(tone(px, y));
        EXPECT_GE(tones.size(), 2u) << "a pattern";
        // Where the pattern lies, the picture's look apart from its colours: each sample is the
        // ground's tone (the one most samples have) or not.
        std::map<int, int> counts;
        for (int y = 40; y < 216; y += 8)
            for (int px = 40; px < 216; px += 8) ++counts[tone(px, y)];
        const int ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->first;
        std::string look;
        for (int y = 40; y < 216; y += 8)
            for (int px = 40; px < 216; px += 8) look += tone(px, y) == ground ? '.' : '#';
        looks.insert(look);
    }
    EXPECT_EQ(looks.size(), colourWords().size()) << "two swatches share a pattern";
}

}  // namespace
