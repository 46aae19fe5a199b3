// Two server processes on one PostgreSQL database, as servers behind a load balancer run: the
// same race, crash and order guarantees as one server on one SQLite file.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>
#include <vector>

#include "http_probe.h"
#include "run_together.h"
#include "server_process.h"
#include "test_store.h"
#include "wait_until.h"

namespace {

std::map<std::string, long> scores(const HttpProbe& probe) {
    std::map<std::string, long> stored;
    const auto reply = probe.get("/getScore.php");
    EXPECT_EQ(reply.status, 200);
    if (reply.status != 200) return stored;
    for (const auto& row : nlohmann::json::parse(reply.body)) {
        stored[row.at("userName").get<std::string>()] = row.at("score").get<long>();
    }
    return stored;
}

class TwoServersOnePostgres : public testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_POSTGRES(StoreKind::postgresql);
        store = std::make_unique<TestStore>(StoreKind::postgresql);
    }
    std::unique_ptr<ServerProcess> serve(const std::vector<std::string>& extra = {}) const {
        return std::make_unique<ServerProcess>(store->address(), extra);
    }
    std::unique_ptr<TestStore> store;
};

TEST_F(TwoServersOnePostgres, FiftyRacingRegistrationsOfOneNameHaveExactlyOneWinner) {
    const auto first = serve({"--hash-workers", "4"});
    const auto second = serve({"--hash-workers", "4"});
    const HttpProbe probes[2] = {HttpProbe(first->port()), HttpProbe(second->port())};
    constexpr int racers = 50;
    std::vector<HttpProbe::Reply> replies(racers);
    runTogether(racers, [&](int i) { replies[i] = probes[i % 2].registerUser("yarış", "pw" + std::to_string(i)); });

    int winner = -1;
    int winners = 0;
    for (int i = 0; i < racers; ++i) {
        // A registration that found the hashing pool full is refused before it reaches the store.
        const bool refused = replies[i].status == 503 && replies[i].body.empty();
        EXPECT_TRUE(refused || (replies[i].status == 200 && (replies[i].body == "0" || replies[i].body == "1")))
            << replies[i].status << " " << replies[i].body;
        if (replies[i].body == "1") {
            ++winners;
            winner = i;
        }
    }
    ASSERT_EQ(winners, 1);
    // The password stored is the winner's, on both servers.
    for (const auto& probe : probes) {
        EXPECT_EQ(probe.login("yarış", "pw" + std::to_string(winner)).body, "2");
        EXPECT_EQ(probe.login("yarış", "pw" + std::to_string((winner + 1) % racers)).body, "3");
        EXPECT_EQ(probe.get("/getScore.php").body, "[{\"userName\":\"yarış\",\"score\":0}]");
    }
}

TEST_F(TwoServersOnePostgres, EveryAnsweredUpdateSurvivesSigkillOfEitherServer) {
    constexpr int users = 6;
    constexpr int uploaders = 12;
    constexpr int uploadsEach = 40;
    auto first = serve({"--board-size", "1000"});
    auto second = serve({"--board-size", "1000"});
    const HttpProbe probes[2] = {HttpProbe(first->port()), HttpProbe(second->port())};
    for (int i = 0; i < users; ++i) ASSERT_EQ(probes[i % 2].registerUser("kalıcı" + std::to_string(i), "pw").body, "1");

    std::mutex mutex;
    std::map<std::string, long> bestAnswered;
    std::map<std::string, long> bestSent;
    std::atomic<int> answered{0};
    std::atomic<bool> finished{false};
    // The first server dies in the middle of the uploads, with requests in flight.
    std::thread killer([&] {
        while (answered.load() < uploaders * uploadsEach / 4 && !finished.load()) std::this_thread::yield();
        first->stop(SIGKILL);
    });
    runTogether(uploaders, [&](int i) {
        const std::string name = "kalıcı" + std::to_string(i % users);
        std::mt19937 random(static_cast<unsigned>(i));
        for (int n = 0; n < uploadsEach; ++n) {
            const long score = std::uniform_int_distribution<long>(0, 1000000)(random);
            {
                std::lock_guard lock(mutex);
                bestSent[name] = std::max(bestSent[name], score);
            }
            if (probes[(i + n) % 2].uploadScore(name, std::to_string(score)).status != 200) continue;
            answered.fetch_add(1);
            std::lock_guard lock(mutex);
            bestAnswered[name] = std::max(bestAnswered[name], score);
        }
    });
    finished = true;
    killer.join();
    EXPECT_GE(answered.load(), uploaders * uploadsEach / 4);
    ASSERT_EQ(second->stop(SIGKILL), 128 + SIGKILL);

    const auto restarted = serve({"--board-size", "1000"});
    const HttpProbe probe(restarted->port());
    const auto stored = scores(probe);
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(users));
    for (const auto& [name, score] : stored) {
        // An upload cut off by the kill may or may not have been stored; an answered one was.
        EXPECT_GE(score, bestAnswered[name]) << name;
        EXPECT_LE(score, bestSent[name]) << name;
    }
    for (int i = 0; i < users; ++i) EXPECT_EQ(probe.login("kalıcı" + std::to_string(i), "pw").body, "2");
}

TEST_F(TwoServersOnePostgres, AScoreNeverGoesDownWhicheverServerTheUploadsComeThrough) {
    // With the board cached as it is by default, so that the cache is shown never to go back.
    const auto first = serve();
    const auto second = serve();
    const HttpProbe probes[2] = {HttpProbe(first->port()), HttpProbe(second->port())};
    ASSERT_EQ(probes[0].registerUser("tırmanış", "pw").body, "1");

    std::atomic<bool> uploading{true};
    std::vector<long> seen[2];
    std::vector<std::thread> watchers;
    for (int server = 0; server < 2; ++server) {
        watchers.emplace_back([&, server] {
            while (uploading.load()) seen[server].push_back(scores(probes[server])["tırmanış"]);
        });
    }
    std::atomic<long> highest{0};
    runTogether(8, [&](int i) {
        std::mt19937 random(static_cast<unsigned>(i));
        for (int n = 0; n < 40; ++n) {
            const long score = std::uniform_int_distribution<long>(0, 1000000)(random);
            ASSERT_EQ(probes[(i + n) % 2].uploadScore("tırmanış", std::to_string(score)).status, 200);
            long known = highest.load();
            while (score > known && !highest.compare_exchange_weak(known, score)) {
            }
        }
    });
    uploading = false;
    for (auto& watcher : watchers) watcher.join();

    for (int server = 0; server < 2; ++server) {
        EXPECT_GT(seen[server].size(), 1u);
        EXPECT_TRUE(std::is_sorted(seen[server].begin(), seen[server].end())) << "board of server " << server;
    }
    ASSERT_EQ(probes[1].uploadScore("tırmanış", "1").status, 200);
    // Within the board's 1 s bound for what the other server stored.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::milliseconds(1100);
    for (const auto& probe : probes) {
        holdsBy(bound, [&] { return scores(probe)["tırmanış"] == highest.load(); });
        EXPECT_EQ(scores(probe)["tırmanış"], highest.load());
    }
}

TEST_F(TwoServersOnePostgres, WrongPasswordsThroughEitherServerLockTheNameOnBoth) {
    constexpr auto window = std::chrono::seconds(4);
    const auto first = serve({"--lockout-window", "4"});
    const auto second = serve({"--lockout-window", "4"});
    const HttpProbe probes[2] = {HttpProbe(first->port()), HttpProbe(second->port())};
    ASSERT_EQ(probes[0].registerUser("ali", "doğru").body, "1");
    const auto firstWrong = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ASSERT_EQ(probes[i < 3 ? 0 : 1].login("ali", "yanlış" + std::to_string(i)).body, "3");
    // Each failure is stored once its hash is done, so the window ends a window after the last.
    const auto lastWrong = std::chrono::steady_clock::now();
    for (const auto& probe : probes) {
        const auto locked = probe.login("ali", "doğru");
        EXPECT_EQ(locked.body, "3");
        EXPECT_EQ(locked.token, "");
    }
    ASSERT_LT(std::chrono::steady_clock::now() - firstWrong, window) << "too slow to see the window";

    std::this_thread::sleep_until(lastWrong + window + std::chrono::milliseconds(500));
    for (const auto& probe : probes) EXPECT_EQ(probe.login("ali", "doğru").body, "2");
}

TEST_F(TwoServersOnePostgres, HealthFollowsWhetherTheDatabaseAnswers) {
    const auto server = serve();
    const HttpProbe probe(server->port());
    ASSERT_EQ(probe.get("/health").status, 200);
    ASSERT_EQ(probe.registerUser("x", "pw").body, "1");
    // The database goes away under the running server: its connections cut, new ones refused.
    TestStore::adminExec("ALTER DATABASE " + store->databaseName() + " ALLOW_CONNECTIONS false");
    TestStore::adminExec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                         store->databaseName() + "'");
    const auto down = probe.get("/health");
    EXPECT_EQ(down.status, 503);
    EXPECT_EQ(down.body, "");
    EXPECT_EQ(probe.uploadScore("x", "1").status, 500);
    // And back: the server reconnects by itself.
    TestStore::adminExec("ALTER DATABASE " + store->databaseName() + " ALLOW_CONNECTIONS true");
    EXPECT_EQ(probe.get("/health").status, 200);
    EXPECT_EQ(probe.registerUser("geri", "pw").body, "1");
    EXPECT_EQ(server->logText().find(TestStore::postgresPassword()), std::string::npos);
}

// The tables are there from the first start on: the later ones say nothing of it, and every
// start names the secret file it signs with (never its content).
TEST_F(TwoServersOnePostgres, AStartOnExistingTablesIsQuietAndNamesItsSecretFile) {
    serve();
    const auto second = serve();
    const std::string log = second->logText();
    EXPECT_EQ(log.find("NOTICE"), std::string::npos) << log;
    const auto secret = ServerProcess::tokenSecretFor(store->address());
    EXPECT_NE(log.find("score tokens signed with the secret in " + std::filesystem::absolute(secret).string()),
              std::string::npos)
        << log;
}

TEST_F(TwoServersOnePostgres, AWrongPasswordStopsTheStartWithoutShowingIt) {
    std::string address = store->address();
    const std::string password = TestStore::postgresPassword();
    address.replace(address.find(password), password.size(), "Wrong-Secret-4711");
    const auto run = ServerProcess::runToEnd({"--listen", "127.0.0.1:0", "--db", address, "--token-secret",
                                              ServerProcess::tokenSecretFor(address).string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("cannot connect to postgresql://bilgiyolu:***@127.0.0.1:"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Wrong-Secret-4711"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find("Wrong-Secret-4711"), std::string::npos) << run.out;
}

}  // namespace
