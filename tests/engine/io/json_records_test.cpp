// Records read from a server's JSON reply: by member name, in the reply's order, and bad replies
// reported as a failure instead of a throw or half a list.
#include "engine/io/json_records.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

struct Row {
    std::string userName;
    std::string score;
    int level = 0;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Row, userName, score, level)

// A record that keeps as text whatever the server sends, numbers included.
struct TextRow {
    std::string userName;
    std::string score;
};
void from_json(const nlohmann::json& j, TextRow& r) {
    r.userName = jsonMemberText(j, "userName");
    r.score = jsonMemberText(j, "score");
}

TEST(JsonRecords, ReadsMembersByNameInTheOrderOfTheArray) {
    auto rows = readJsonRecords<Row>(R"([
        {"userName": "zeynep", "score": "90", "level": 2},
        {"score": "120", "userName": "Çağrı", "extra": [1, 2]},
        {}
    ])");
    ASSERT_TRUE(rows.ok);
    ASSERT_EQ(rows.records.size(), 3u);
    EXPECT_EQ(rows.records[0].userName, "zeynep");
    EXPECT_EQ(rows.records[0].level, 2);
    EXPECT_EQ(rows.records[1].userName, "Çağrı");
    EXPECT_EQ(rows.records[1].score, "120");
    EXPECT_EQ(rows.records[1].level, 0);  // missing: the record's default
    EXPECT_EQ(rows.records[2].userName, "");
}

TEST(JsonRecords, AnEmptyArrayIsAnEmptyListThatSucceeded) {
    auto rows = readJsonRecords<Row>(" [ ] ");
    EXPECT_TRUE(rows.ok);
    EXPECT_TRUE(rows.records.empty());
}

TEST(JsonRecords, BadTextOrAWrongShapeFailsWithAnEmptyList) {
    const std::string cases[] = {
        "",
        "not json",
        "{\"userName\": \"ali\"}",
        "[{\"userName\": \"ali\"}",
        "[{\"userName\": \"ali\"}] trailing",
        "[1, 2]",
        "[{\"userName\": \"ali\"}, 3]",
        "[{\"userName\": \"ali\"}, {\"userName\": 5}]",  // one bad record spoils the list
        "null",
        std::string(100000, '['),  // deep nesting from a hostile server must not blow the stack
        std::string("[{\"userName\": \"\xff\"}]"),
    };
    for (const auto& text : cases) {
        auto rows = readJsonRecords<Row>(text);
        EXPECT_FALSE(rows.ok) << text.substr(0, 40);
        EXPECT_TRUE(rows.records.empty()) << text.substr(0, 40);
    }
}

TEST(JsonRecords, MemberTextTakesNumbersAsTheirDecimalText) {
    auto rows = readJsonRecords<TextRow>(R"([
        {"userName": "ali", "score": 120},
        {"userName": "x", "score": "7"},
        {"userName": "y"},
        {"userName": null, "score": -3},
        {"userName": true, "score": 1.5}
    ])");
    ASSERT_TRUE(rows.ok);
    ASSERT_EQ(rows.records.size(), 5u);
    EXPECT_EQ(rows.records[0].score, "120");
    EXPECT_EQ(rows.records[1].score, "7");
    EXPECT_EQ(rows.records[2].score, "");
    EXPECT_EQ(rows.records[3].userName, "");
    EXPECT_EQ(rows.records[3].score, "-3");
    EXPECT_EQ(rows.records[4].userName, "true");
    EXPECT_EQ(rows.records[4].score, "1.5");
}

}  // namespace
