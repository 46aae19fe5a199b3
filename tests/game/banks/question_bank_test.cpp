// The bank reader as the game uses it: what a teacher wrote comes through as written, and a bank
// with a slip is refused with its first finding (the checker's table is in tests/e2e).
#include <gtest/gtest.h>

#include "game/banks/bank_picture.h"
#include "game/banks/question_bank_reader.h"

namespace {

std::string shipped(int level) {
    return std::string(BILGIYOLU_SOURCE_DIR) + "/content/questions/level" + std::to_string(level) + ".json";
}

TEST(QuestionBank, ShippedLevelFiveReadsAsWritten) {
    QuestionBank b = loadQuestionBank(shipped(5));
    EXPECT_EQ(b.level, 5);
    ASSERT_EQ(b.multipleChoice.size(), 6u);
    EXPECT_EQ(b.gapFill.size(), 5u);
    EXPECT_EQ(b.dragAndDrop.size(), 5u);
    const BankMultipleChoice& first = b.multipleChoice[0];
    EXPECT_EQ(first.question, "7 + 5 = ?");
    EXPECT_EQ(first.answers, (std::vector<std::string>{"11", "12", "13", "10"}));
    EXPECT_EQ(first.right, 1);
    EXPECT_EQ(first.picture, "➕");
    EXPECT_EQ(b.multipleChoice[2].picture, "") << "a question may go without a picture";
    EXPECT_EQ(b.multipleChoice[3].picture, "🍎");
    EXPECT_EQ(b.gapFill[4].pieces[b.gapFill[4].right], "🔟");
    EXPECT_FALSE(b.gapFill[0].gap);
    EXPECT_EQ(b.dragAndDrop[0].targets[0], "7️⃣");
}

TEST(QuestionBank, EveryShippedQuestionHasItsLevelsAnswerCount) {
    for (int level = 1; level <= 8; ++level) {
        QuestionBank b = loadQuestionBank(shipped(level));
        EXPECT_EQ(b.questionCount(), 16u) << level;
        for (const auto& q : b.multipleChoice)
            EXPECT_EQ(static_cast<int>(q.answers.size()), answersAtLevel(level)) << q.question;
        EXPECT_FALSE(b.multipleChoice.empty() || b.gapFill.empty() || b.dragAndDrop.empty()) << level;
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

TEST(QuestionBank, TheGameRefusesABankWithItsFirstFinding) {
    BankReading r =
        readQuestionBank(R"({"level": 1, "multipleChoice": [{"question": "?", "answers": ["a", "b"], "right": 0}],
        "dragAndDrop": [7]})",
                         "b.json");
    ASSERT_EQ(r.findings.size(), 2u);
    EXPECT_EQ(r.findings[0], "b.json: multipleChoice 1 (\"?\"), field \"answers\": expected 3 texts, found 2");
    EXPECT_EQ(r.findings[1], "b.json: dragAndDrop 1: expected a question (a JSON object), found an integer");
    EXPECT_TRUE(r.bank.multipleChoice.empty());
    EXPECT_THROW(loadQuestionBank("/nonexistent/level1.json"), QuestionBankError);
}

TEST(BankPicture, EmojiTheFontDrawsPassTheCheck) {
    EXPECT_EQ(checkPicture("7️⃣"), "");
    EXPECT_EQ(checkPicture("🍎"), "");
}

}  // namespace
