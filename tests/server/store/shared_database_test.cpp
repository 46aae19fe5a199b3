// Two servers on one store, as two games started side by side run them on one SQLite file and
// servers behind a load balancer on one PostgreSQL database: what one stores, the other serves
// (at once with the boards' caches off, within their age otherwise), and the board's order is the
// order scores were reached in.

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "http_probe.h"
#include "server_process.h"
#include "test_store.h"
#include "wait_until.h"

namespace {

class SharedDatabase : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_POSTGRES(GetParam());
        store = std::make_unique<TestStore>(GetParam());
        first = std::make_unique<ServerProcess>(store->address(), cacheOff);
        second = std::make_unique<ServerProcess>(store->address(), cacheOff);
        one = std::make_unique<HttpProbe>(first->port());
        other = std::make_unique<HttpProbe>(second->port());
    }

    std::vector<std::pair<std::string, long>> ranking(const HttpProbe& probe) const {
        std::vector<std::pair<std::string, long>> rows;
        for (const auto& row : nlohmann::json::parse(probe.get("/getScore.php").body)) {
            rows.emplace_back(row.at("userName").get<std::string>(), row.at("score").get<long>());
        }
        return rows;
    }

    const std::vector<std::string> cacheOff = {"--board-max-age", "0"};
    std::unique_ptr<TestStore> store;
    std::unique_ptr<ServerProcess> first;
    std::unique_ptr<ServerProcess> second;
    std::unique_ptr<HttpProbe> one;
    std::unique_ptr<HttpProbe> other;
};

INSTANTIATE_TEST_SUITE_P(Stores, SharedDatabase, testing::Values(StoreKind::sqlite, StoreKind::postgresql),
                         [](const testing::TestParamInfo<StoreKind>& info) { return storeName(info.param); });

using Rows = std::vector<std::pair<std::string, long>>;

TEST_P(SharedDatabase, EachServerSeesTheOthersChangesOnItsBoardAndAtLogin) {
    const auto registered = one->registerUser("ayse", "pw");
    ASSERT_EQ(registered.body, "1");
    EXPECT_EQ(ranking(*one), (Rows{{"ayse", 0}}));  // now on the first server's board
    EXPECT_EQ(other->login("ayse", "pw").body, "2");
    EXPECT_EQ(other->registerUser("ayse", "pw").body, "0");
    // The two share the token secret: a token from one is good at the other.
    ASSERT_EQ(other->uploadScore("ayse", "40", registered.token).status, 200);
    EXPECT_EQ(ranking(*one), (Rows{{"ayse", 40}}));
    EXPECT_EQ(ranking(*other), (Rows{{"ayse", 40}}));
}

TEST_P(SharedDatabase, EqualScoresKeepTheOrderTheyWereReachedInAcrossServers) {
    ASSERT_EQ(one->registerUser("ayse", "pw").body, "1");
    ASSERT_EQ(one->registerUser("bora", "pw").body, "1");
    ASSERT_EQ(one->uploadScore("ayse", "40").status, 200);
    ASSERT_EQ(other->uploadScore("bora", "40", one->tokenOf("bora")).status, 200);  // later, through the other one
    EXPECT_EQ(ranking(*one), (Rows{{"ayse", 40}, {"bora", 40}}));
    EXPECT_EQ(ranking(*other), (Rows{{"ayse", 40}, {"bora", 40}}));
}

TEST_P(SharedDatabase, ABoardMissesTheOthersChangeForNoLongerThanItsMaxAge) {
    const std::vector<std::string> cached = {"--board-max-age", "400"};
    const ServerProcess cachingFirst(store->address(), cached);
    const ServerProcess cachingSecond(store->address(), cached);
    const HttpProbe viaFirst(cachingFirst.port());
    const HttpProbe viaSecond(cachingSecond.port());
    ASSERT_EQ(viaFirst.registerUser("ayse", "pw").body, "1");
    EXPECT_EQ(ranking(viaFirst), (Rows{{"ayse", 0}}));  // cached now
    ASSERT_EQ(viaSecond.uploadScore("ayse", "40", viaFirst.tokenOf("ayse")).status, 200);
    EXPECT_EQ(ranking(viaSecond), (Rows{{"ayse", 40}}));  // its own change, at once
    const auto bound = std::chrono::steady_clock::now() + std::chrono::milliseconds(450);
    holdsBy(bound, [&] { return ranking(viaFirst) == Rows{{"ayse", 40}}; });
    EXPECT_EQ(ranking(viaFirst), (Rows{{"ayse", 40}}));
    ASSERT_EQ(viaFirst.uploadScore("ayse", "50", viaFirst.tokenOf("ayse")).status, 200);
    EXPECT_EQ(ranking(viaFirst), (Rows{{"ayse", 50}}));  // and its own again, cached or not
}

}  // namespace
