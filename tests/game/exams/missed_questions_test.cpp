// The device's list of a level's questions answered wrong, in the settings store: what goes in,
// what leaves, how long it grows, and what a value edited by hand still yields.
#include "game/exams/missed_questions.h"

#include "engine/io/settings_store.h"
#include "game_test.h"

namespace {

using Ids = std::vector<std::string>;

class Missed : public GameTest {};

struct Answer {
    const char* id;
    bool right;
};

// One run of answers, given in order to the level 3 list. The case's name becomes the test's
// suffix, so it must be unique and hold only letters, digits or underscores.
struct MissedCase {
    const char* what;
    std::vector<Answer> answers;
    // In the order ids() returns them, the earliest miss first.
    Ids kept;
};

class MissedCases : public Missed, public testing::WithParamInterface<MissedCase> {};

TEST_P(MissedCases, KeepTheWrongOnesUntilAnsweredRight) {
    MissedQuestions list(3);
    for (const Answer& a : GetParam().answers) list.answered(a.id, a.right);
    EXPECT_EQ(list.ids(), GetParam().kept);
    EXPECT_EQ(MissedQuestions(4).ids(), Ids{}) << "another level's list";
}

const MissedCase cases[] = {
    {"WrongIsKept", {{"l3-a", false}, {"l3-b", false}}, {"l3-a", "l3-b"}},
    {"RightLeaves", {{"l3-a", false}, {"l3-b", false}, {"l3-a", true}}, {"l3-b"}},
    {"RightNeverMissedChangesNothing", {{"l3-a", true}}, {}},
    {"MissedAgainIsKeptOnceAsTheLatest", {{"l3-a", false}, {"l3-b", false}, {"l3-a", false}}, {"l3-b", "l3-a"}},
    {"AQuestionWithoutAnIdIsNotKept", {{"", false}, {"Bir Soru", false}}, {}},
};
INSTANTIATE_TEST_SUITE_P(Answers, MissedCases, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Missed, TheListIsShortTheOldestFallingOut) {
    MissedQuestions list(1);
    // Three more than fit, so q0, q1 and q2 fall out and q3 becomes the front.
    for (std::size_t i = 0; i < MissedQuestions::kept + 3; ++i) list.answered("l1-q" + std::to_string(i), false);
    const Ids ids = list.ids();
    // Stops here on a wrong size, since front() and back() are undefined on an empty list.
    ASSERT_EQ(ids.size(), MissedQuestions::kept);
    EXPECT_EQ(ids.front(), "l1-q3");
    EXPECT_EQ(ids.back(), "l1-q" + std::to_string(MissedQuestions::kept + 2));
    // Looks at the stored text itself, as ids() alone would not show an old id that was merely
    // skipped on reading.
    EXPECT_EQ(engine::settings().getString("missedQuestions1").find("l1-q0,"), std::string::npos);
}

TEST_F(Missed, AValueEditedByHandKeepsItsWellFormedIds) {
    // In turn: a good id, an empty entry, capitals, a space, a duplicate and another good id.
    engine::settings().setString(MissedQuestions::key(2), "l2-a,,L2-B,l2 c,l2-a,l2-d");
    EXPECT_EQ(MissedQuestions(2).ids(), (Ids{"l2-a", "l2-d"}));
    EXPECT_TRUE(MissedQuestions(2).contains("l2-d"));
    EXPECT_FALSE(MissedQuestions(2).contains("L2-B"));
    // This list is a temporary, so its change lasts only through the settings store. Afterwards
    // both copies of l2-a and the malformed entries are gone from the value.
    MissedQuestions(2).answered("l2-a", true);
    EXPECT_EQ(engine::settings().getString(MissedQuestions::key(2)), "l2-d");
}

struct Asked {
    std::string id;
    int level;
};

TEST_F(Missed, TheLevelsMissedQuestionsComeFirstAndTheRestKeepTheirOrder) {
    // Missed in the opposite order to the list below, to show that the list's order decides: l1-a
    // comes before l1-c.
    MissedQuestions(1).answered("l1-c", false);
    MissedQuestions(1).answered("l1-a", false);
    MissedQuestions(2).answered("l2-a", false);
    // With level 1 asked for, l2-a counts among the rest although level 2 has it as missed, and
    // the question without an id stays last.
    std::vector<Asked> list{{"l1-a", 1}, {"l2-a", 2}, {"l1-b", 1}, {"l1-c", 1}, {"", 1}};
    askMissedFirst(list, 1);
    std::vector<std::string> order;
    for (const Asked& q : list) order.push_back(q.id);
    EXPECT_EQ(order, (std::vector<std::string>{"l1-a", "l1-c", "l2-a", "l1-b", ""}));
}

}  // namespace
