// The server under pressure: races, bursts, hostile requests and a hard kill.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>
#include <vector>

#include "http_probe.h"
#include "raw_connection.h"
#include "run_together.h"
#include "server_process.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace {

TEST(Load, RacingRegistrationsOfOneNameHaveExactlyOneWinner) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite", {"--hash-workers", "4"});
    HttpProbe probe(server.port());
    constexpr int racers = 12;
    std::vector<HttpProbe::Reply> replies(racers);
    runTogether(racers, [&](int i) { replies[i] = probe.registerUser("yarış", "pw" + std::to_string(i)); });

    int winners = 0;
    for (const auto& reply : replies) {
        EXPECT_EQ(reply.status, 200);
        EXPECT_TRUE(reply.body == "0" || reply.body == "1") << reply.body;
        winners += reply.body == "1" ? 1 : 0;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_EQ(probe.get("/getScore.php").body, "[{\"userName\":\"yarış\",\"score\":0}]");
}

TEST(Load, EveryAnsweredChangeSurvivesSigkill) {
    TempFolder folder;
    const auto database = folder.path() / "bilgiyolu.sqlite";
    constexpr int users = 6;
    constexpr int uploadsPerUser = 40;
    std::map<std::string, long> bestAnswered;
    {
        ServerProcess server(database, {"--hash-workers", "3", "--board-size", "1000"});
        HttpProbe probe(server.port());
        std::vector<HttpProbe::Reply> registrations(users);
        runTogether(users, [&](int i) { registrations[i] = probe.registerUser("kalıcı" + std::to_string(i), "pw"); });
        for (const auto& reply : registrations) ASSERT_EQ(reply.body, "1");

        std::mutex mutex;
        runTogether(users * 2, [&](int i) {
            const std::string name = "kalıcı" + std::to_string(i % users);
            for (int n = 0; n < uploadsPerUser / 2; ++n) {
                const long score = (n * 7919 + i * 104729) % 100000;
                if (probe.uploadScore(name, std::to_string(score)).status != 200) continue;
                std::lock_guard lock(mutex);
                bestAnswered[name] = std::max(bestAnswered[name], score);
            }
        });
        ASSERT_EQ(server.stop(SIGKILL), 128 + SIGKILL);
    }

    ServerProcess restarted(database, {"--board-size", "1000"});
    HttpProbe probe(restarted.port());
    std::map<std::string, long> stored;
    for (const auto& row : nlohmann::json::parse(probe.get("/getScore.php").body)) {
        stored[row.at("userName").get<std::string>()] = row.at("score").get<long>();
    }
    EXPECT_EQ(stored, bestAnswered);
    for (int i = 0; i < users; ++i) EXPECT_EQ(probe.login("kalıcı" + std::to_string(i), "pw").body, "2");
}

TEST(Load, LoginBurstIsAllAnsweredWhileTheBoardKeepsAnswering) {
    TempFolder folder;
    // Few hashing workers and the default request threads: most logins wait, and they hold
    // far more threads than the pool starts with. The wait allowed is long, as a shared test
    // machine may hash far slower than the game's 15 s are meant for; the bound itself is tested
    // on its own.
    ServerProcess server(folder.path() / "bilgiyolu.sqlite", {"--hash-workers", "4", "--login-wait", "50000"});
    HttpProbe probe(server.port());
    ASSERT_EQ(probe.registerUser("kuyruk", "pw").body, "1");
    const long baseline = server.residentKiB();

    // A school logging in at once; the game never retries, so each refusal is a child left out.
    constexpr int logins = 200;
    std::vector<HttpProbe::Reply> replies(logins);
    std::atomic<int> finished{0};
    std::atomic<long> peak{0};
    std::atomic<bool> boardAnsweredDuringBurst{false};
    std::thread observer([&] {
        // Into the burst: most of the school is connected.
        holdsWithin(std::chrono::seconds(10),
                    [&] { return socketsOf(server.pid()) > logins / 2 || finished.load() == logins; });
        const auto board = probe.get("/getScore.php");
        boardAnsweredDuringBurst = board.status == 200 && finished.load() < logins;
        while (finished.load() < logins) {
            peak = std::max(peak.load(), server.residentKiB());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    runTogether(logins, [&](int i) {
        replies[i] = probe.login("kuyruk", "pw");
        finished.fetch_add(1);
    });
    observer.join();

    int ok = 0;
    for (const auto& reply : replies) ok += reply.status == 200 && reply.body == "2" ? 1 : 0;
    EXPECT_EQ(ok, logins);
    EXPECT_TRUE(boardAnsweredDuringBurst);
    // Four hashes at a time: far from the 12 GiB that all of them at once would take.
    EXPECT_LT(peak.load() - baseline, 8 * 64 * 1024) << "KiB above the start";
}

// A service manager that stops reading the server's standard error leaves it on a full pipe: the
// log drops lines then, and every request, /health included, is still answered.
TEST(Load, AStandardErrorNobodyReadsHoldsNoRequestBack) {
    TempFolder folder;
    int logPipe[2];
    ASSERT_EQ(pipe2(logPipe, O_CLOEXEC), 0);
    ServerProcess server((folder.path() / "bilgiyolu.sqlite").string(), {}, logPipe[1]);
    close(logPipe[1]);
    const HttpProbe probe(server.port());
    // A pipe holds 64 KiB: far fewer lines than this.
    for (int i = 0; i < 4000; ++i) {
        const auto reply = i % 2 == 0 ? probe.get("/health") : probe.get("/getScore.php");
        ASSERT_EQ(reply.status, 200) << "request " << i;
    }
    // Stopping, too, waits on nobody.
    EXPECT_EQ(server.stop(SIGTERM), 0);
    close(logPipe[0]);
}

// Tablets on a bad wifi: connections that trickle their request hold a thread each, but not one
// of the few that run requests, so a fresh request is answered long before they time out.
TEST(Load, SlowClientsDoNotHoldBackAFreshRequest) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite", {"--http-threads", "4"});
    constexpr int slowClients = 12;
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < slowClients; ++i) {
        slow.push_back(std::make_unique<RawConnection>(server.port()));
        ASSERT_TRUE(slow.back()->send("GET /getScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: a"));
    }
    // Each is being read: the server has taken in what they sent so far.
    ASSERT_TRUE(holdsWithin(std::chrono::seconds(10), [&] {
        for (auto& connection : slow)
            if (unreadBy(server.port(), connection->localPort()) != 0) return false;
        return true;
    }));
    EXPECT_EQ(HttpProbe(server.port()).get("/getScore.php").status, 200);
    // Still mid-head, within their deadline: the fresh request did not wait them out.
    for (auto& connection : slow) EXPECT_TRUE(connection->send("a"));
    EXPECT_EQ(server.logText().find(" 408 "), std::string::npos) << server.logText();
}

struct Flood {
    const char* label;
    std::string head;
    std::string block;
    const char* statusLine;
};

// Test names carry the label; gtest would otherwise print the raw bytes.
void PrintTo(const Flood& value, std::ostream* out) { *out << value.label; }

class Floods : public testing::TestWithParam<Flood> {};

// The request never ends; the server must answer from the head alone and never hold the rest.
TEST_P(Floods, AreRefusedWithoutBeingBuffered) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite");
    const long baseline = server.residentKiB();
    RawConnection connection(server.port());
    std::string reply;
    std::thread reader([&] { reply = connection.readAll(std::chrono::seconds(60)); });
    std::size_t sent = 0;
    if (connection.send(GetParam().head)) {
        while (sent < 256u * 1024 * 1024 && connection.send(GetParam().block)) sent += GetParam().block.size();
    }
    reader.join();
    EXPECT_EQ(reply.substr(0, reply.find("\r\n")), GetParam().statusLine) << reply;
    EXPECT_LT(server.residentKiB() - baseline, 16 * 1024) << "KiB above the start after sending " << sent << " bytes";
    EXPECT_EQ(HttpProbe(server.port()).get("/getScore.php").status, 200);
}

std::string chunk(std::size_t size) {
    char length[16];
    std::snprintf(length, sizeof length, "%zx\r\n", size);
    return length + std::string(size, 'a') + "\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, Floods,
    testing::Values(Flood{"huge_chunked_body",
                          "POST /updateScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n",
                          chunk(64 * 1024), "HTTP/1.1 413 Payload Too Large"},
                    Flood{"endless_header_line", "GET /getScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Endless: ",
                          std::string(64 * 1024, 'a'), "HTTP/1.1 431 Request Header Fields Too Large"},
                    Flood{"endless_request_line", "GET /", std::string(64 * 1024, 'a'),
                          "HTTP/1.1 431 Request Header Fields Too Large"},
                    Flood{"huge_declared_body",
                          "POST /updateScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1000000000\r\n\r\n",
                          std::string(64 * 1024, 'a'), "HTTP/1.1 413 Payload Too Large"}),
    [](const testing::TestParamInfo<Flood>& info) { return info.param.label; });

}  // namespace
