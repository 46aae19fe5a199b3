// Two servers on one database file, as two games started side by side run them: what one
// stores, the other serves at once, and the board's order is the order scores were reached in.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "http_probe.h"
#include "server_process.h"
#include "temp_folder.h"

namespace {

class SharedDatabase : public testing::Test {
protected:
    std::vector<std::pair<std::string, long>> ranking(const HttpProbe& probe) const {
        std::vector<std::pair<std::string, long>> rows;
        for (const auto& row : nlohmann::json::parse(probe.get("/getScore.php").body)) {
            rows.emplace_back(row.at("userName").get<std::string>(), row.at("score").get<long>());
        }
        return rows;
    }

    TempFolder folder;
    ServerProcess first{folder.path() / "bilgiyolu.sqlite"};
    ServerProcess second{folder.path() / "bilgiyolu.sqlite"};
    HttpProbe one{first.port()};
    HttpProbe other{second.port()};
};

using Rows = std::vector<std::pair<std::string, long>>;

TEST_F(SharedDatabase, EachServerSeesTheOthersChangesOnItsBoardAndAtLogin) {
    const auto registered = one.registerUser("ayse", "pw");
    ASSERT_EQ(registered.body, "1");
    EXPECT_EQ(ranking(one), (Rows{{"ayse", 0}}));  // now on the first server's board
    EXPECT_EQ(other.login("ayse", "pw").body, "2");
    EXPECT_EQ(other.registerUser("ayse", "pw").body, "0");
    // The two share the token secret beside the file: a token from one is good at the other.
    ASSERT_EQ(other.uploadScore("ayse", "40", registered.token).status, 200);
    EXPECT_EQ(ranking(one), (Rows{{"ayse", 40}}));
    EXPECT_EQ(ranking(other), (Rows{{"ayse", 40}}));
}

TEST_F(SharedDatabase, EqualScoresKeepTheOrderTheyWereReachedInAcrossServers) {
    ASSERT_EQ(one.registerUser("ayse", "pw").body, "1");
    ASSERT_EQ(one.registerUser("bora", "pw").body, "1");
    ASSERT_EQ(one.uploadScore("ayse", "40").status, 200);
    ASSERT_EQ(other.uploadScore("bora", "40", one.tokenOf("bora")).status, 200);  // later, through the other server
    EXPECT_EQ(ranking(one), (Rows{{"ayse", 40}, {"bora", 40}}));
    EXPECT_EQ(ranking(other), (Rows{{"ayse", 40}, {"bora", 40}}));
}

}  // namespace
