// The bank reader as the game uses it: what a teacher wrote comes through as written, and a bank
// with a slip is refused with its first finding (the checker's table is in tests/e2e).
#include <gtest/gtest.h>

#include "game/banks/bank_picture.h"
#include "game/banks/question_bank_reader.h"

namespace {

// Reads question banks in two ways: the shipped level files from disk through loadQuestionBank,
// which throws QuestionBankError when it fails, and short JSON texts through readQuestionBank,
// which returns the bank together with its findings. The shipped tests depend on the content
// folder under BILGIYOLU_SOURCE_DIR, so an edit to a level file can fail them with no change in
// code. The inline tests pass "b.json" as a label, and the findings they expect start with it.
std::string shipped(int level) {
    return std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level" + std::to_string(level) + ".json";
}

TEST(QuestionBank, ShippedLevelFiveReadsAsWritten) {
    QuestionBank b = loadQuestionBank(shipped(5));
    EXPECT_EQ(b.level, 5);
    // Entries 0, 2 and 3 are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(b.multipleChoice.size(), 6u);
    EXPECT_EQ(b.gapFill.size(), 5u);
    EXPECT_EQ(b.dragAndDrop.size(), 5u);
    const BankMultipleChoice& first = b.multipleChoice[0];
    EXPECT_EQ(first.question, "7 + 5 = ?");
    EXPECT_EQ(choiceTexts(first.answers), (std::vector<std::string>{"11", "12", "13", "10"}));
    // The right answer is an index from zero into the answers as written: 1 is "12", which is 7 +
    // 5.
    EXPECT_EQ(first.right, 1);
    EXPECT_EQ(first.picture, "➕");
    EXPECT_EQ(b.multipleChoice[2].picture, "") << "a question may go without a picture";
    EXPECT_EQ(b.multipleChoice[3].picture, "🍎");
    // Goes through the question's own right index, so the pieces may be reordered in the file as
    // long as that index moves with them.
    EXPECT_EQ(b.gapFill[4].pieces[b.gapFill[4].right].picture, "🔟");
    // A question that gives no position leaves the gap unset, so code has to test it before using
    // it.
    EXPECT_FALSE(b.gapFill[0].gap);
    EXPECT_EQ(b.dragAndDrop[0].targets[0].picture, "7️⃣");
}

TEST(QuestionBank, EveryShippedQuestionHasItsLevelsAnswerCount) {
    for (int level = 1; level <= 8; ++level) {
        QuestionBank b = loadQuestionBank(shipped(level));
        // The count runs over the three kinds together; level 5 just reaches it with 6 + 5 + 5 =
        // 16.
        EXPECT_GE(b.questionCount(), 16u) << level << ": one for each of the level's stations at least";
        // The number of answers depends on the level: 3 at level 1, 4 at level 5. Only multiple
        // choice is held to it here.
        for (const auto& q : b.multipleChoice)
            EXPECT_EQ(static_cast<int>(q.answers.size()), answersAtLevel(level)) << q.question;
        // One kind alone could reach the total above, so each kind is also checked for being
        // there.
        EXPECT_FALSE(b.multipleChoice.empty() || b.gapFill.empty() || b.dragAndDrop.empty()) << level;
    }
}

TEST(QuestionBank, AGapIsReadInScreenPixels) {
    BankReading r = readQuestionBank(
        R"({"level": 2, "gapFill": [{"question": "a ____", "pieces": ["🔴", "🔵", "🟢"], "right": 1, "gap": [640, 300.5]}]})",
        "b.json");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(r.findings.empty()) << r.findings.front();
    ASSERT_TRUE(r.bank.gapFill.at(0).gap);
    EXPECT_FLOAT_EQ(r.bank.gapFill[0].gap->x, 640);
    EXPECT_FLOAT_EQ(r.bank.gapFill[0].gap->y, 300.5f);
}

TEST(QuestionBank, AChoiceIsAWordAPictureBothOrAColourAndEveryQuestionCarriesItsTags) {
    // The three answers are the three ways to write a choice: a bare text, an object with a
    // picture and its spoken word, and a colour word.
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
    // A colour word fills two fields: the text gets a capital, and the picture becomes a path with
    // plain ASCII letters, so "kırmızı" gives "colours/kirmizi".
    EXPECT_EQ(q.answers[2], (BankChoice{"Kırmızı", "colours/kirmizi", ""}));
    // What is spoken is the "say" word where there is one, and otherwise the text: the banana has
    // no text and is heard as "muz".
    EXPECT_EQ(choiceSpoken(q.answers), (std::vector<std::string>{"Mavi", "muz", "Kırmızı"}));
    const BankDragAndDrop& d = r.bank.dragAndDrop.at(0);
    EXPECT_EQ(d.rule, "fark 2");
    EXPECT_EQ(d.pieces[0], (BankChoice{"bir", "🔴", ""}));
    // A bare string that is an emoji lands in the picture field, while the bare "Mavi" above
    // became a text.
    EXPECT_EQ(d.targets[2], (BankChoice{"", "🟩", ""}));
}

TEST(QuestionBank, AChoiceOrATagWrittenWrongIsAFinding) {
    struct Case {
        const char* bank;
        const char* finding;
    };
    // Each bank has exactly one slip. Findings count questions from 1 but list entries from 0, so
    // "answers[2]" is the third answer. In the last case "a" and {"text": "a"} count as the same
    // choice although they are written differently, and the finding points at the second of them.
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
        // The bank's only question had the slip, so a count of 0 shows that such a question is
        // left out of the result.
        EXPECT_EQ(r.bank.questionCount(), 0u) << c.bank;
    }
}

TEST(QuestionBank, TheGameRefusesABankWithItsFirstFinding) {
    // Two slips in two lists show that reading goes on after the first finding, with
    // multipleChoice reported before dragAndDrop. The 7 has no question text to quote, so its
    // finding gives only the position.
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
    // A keycap is a sequence of several code points (digit, variation selector, enclosing keycap),
    // unlike the single one of the apple. An empty result means the picture passed.
    EXPECT_EQ(checkPicture("7️⃣"), "");
    EXPECT_EQ(checkPicture("🍎"), "");
}

}  // namespace
