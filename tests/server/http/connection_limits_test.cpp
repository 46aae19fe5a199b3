// What a connection may cost the server: held open without a thread, cut off at its deadlines
// however it trickles, and no more of them at once than the server allows.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "http_probe.h"
#include "raw_connection.h"
#include "server_process.h"
#include "temp_folder.h"
#include "wait_until.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const std::string boardRequest = "GET /getScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\n";

std::size_t connectionsThisProcessMayOpen(std::size_t wanted) {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // Room for the test's own files, pipes and the probe's connection.
    const rlim_t spare = 64;
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted + spare) return wanted;
    return limit.rlim_cur > spare ? static_cast<std::size_t>(limit.rlim_cur - spare) : 0;
}

// Tablets that keep a connection open and say nothing: a thread per connection would be taken
// by them all, and the fresh request would wait for their idle time-outs.
TEST(ConnectionLimits, ThousandsOfIdleConnectionsDoNotHoldBackAFreshRequest) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite");
    const std::size_t count = connectionsThisProcessMayOpen(2000);
    ASSERT_GE(count, 600u) << "the open-file limit leaves too few connections to show anything";
    std::vector<std::unique_ptr<RawConnection>> idle;
    idle.reserve(count);
    for (std::size_t i = 0; i < count; ++i) idle.push_back(std::make_unique<RawConnection>(server.port()));
    // The server holds them all (and its listening socket).
    ASSERT_TRUE(holdsWithin(10s, [&] { return socketsOf(server.pid()) > static_cast<int>(count); }));

    const auto askedAt = Clock::now();
    const auto board = HttpProbe(server.port()).get("/getScore.php");
    EXPECT_EQ(board.status, 200);
    // Well inside the idle connections' 5 s: nothing waited for them to go.
    EXPECT_LT(Clock::now() - askedAt, 3s) << count << " idle connections";
}

// Past --max-connections the server stops accepting; one closing lets the next one in.
TEST(ConnectionLimits, PastTheCapANewConnectionWaitsUntilOneCloses) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite", {"--max-connections", "16"});
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 16; ++i) held.push_back(std::make_unique<RawConnection>(server.port()));
    ASSERT_TRUE(holdsWithin(10s, [&] { return socketsOf(server.pid()) > 16; }));

    // The kernel completes the connection; the server does not take it yet.
    RawConnection waiting(server.port());
    ASSERT_TRUE(waiting.send(boardRequest + "Connection: close\r\n\r\n"));
    EXPECT_EQ(waiting.readAll(700ms), "");
    held.pop_back();
    const std::string reply = waiting.readAll(10s);
    EXPECT_EQ(reply.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << reply;
}

struct Trickle {
    const char* label;
    std::string start;  // sent at once
    // One byte of it every 250 ms, long past the deadline.
    char byte;
};

// A head or body sent one byte at a time gets 408 at its deadline (10 s from the request's
// first byte, or from the end of the head), not a deadline per byte; a connection that stays
// idle is closed after 5 s without a reply.
TEST(ConnectionLimits, TrickledRequestsGet408AtTheirDeadlineAndIdleOnesAreClosed) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite");
    const std::vector<Trickle> trickles = {
        {"head", boardRequest + "X-Slow: ", 'a'},
        {"body", "POST /updateScore.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 200\r\n\r\n", 'a'},
    };
    struct Outcome {
        std::string reply;
        Clock::duration took{};
    };
    std::vector<Outcome> outcomes(trickles.size() + 1);
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < trickles.size(); ++i) {
        clients.emplace_back([&, i] {
            RawConnection connection(server.port());
            const auto start = Clock::now();
            if (!connection.send(trickles[i].start)) return;
            std::string reply;
            while (Clock::now() - start < 20s) {
                reply += connection.readAll(250ms);
                if (!reply.empty() || !connection.send(std::string(1, trickles[i].byte))) break;
            }
            reply += connection.readAll(1s);
            outcomes[i] = {reply, Clock::now() - start};
        });
    }
    clients.emplace_back([&] {
        RawConnection connection(server.port());
        const auto start = Clock::now();
        outcomes.back().reply = connection.readAll(20s);
        outcomes.back().took = Clock::now() - start;
    });
    for (auto& client : clients) client.join();

    for (std::size_t i = 0; i < trickles.size(); ++i) {
        const auto& outcome = outcomes[i];
        EXPECT_EQ(outcome.reply.substr(0, outcome.reply.find("\r\n")), "HTTP/1.1 408 Request Timeout")
            << trickles[i].label << ": " << outcome.reply;
        EXPECT_GT(outcome.took, 9s) << trickles[i].label;
        EXPECT_LT(outcome.took, 14s) << trickles[i].label;
    }
    EXPECT_EQ(outcomes.back().reply, "");
    EXPECT_GT(outcomes.back().took, 4s);
    EXPECT_LT(outcomes.back().took, 9s);
    const std::string log = server.logText();
    EXPECT_NE(log.find("GET /getScore.php 408 "), std::string::npos) << log;
    EXPECT_NE(log.find("POST /updateScore.php 408 "), std::string::npos) << log;
}

// A class that gives up and comes back must not keep the hash worker busy for nobody: the worker
// that runs a request still sees whether its client is there.
TEST(ConnectionLimits, ALoginWhoseClientHungUpIsNotHashed) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite", {"--hash-workers", "1"});
    HttpProbe probe(server.port());
    ASSERT_EQ(probe.registerUser("kuyruk", "pw").body, "1");
    const std::string body =
        HttpProbe::encode({{"userName", "kuyruk"}, {"userPass", "pw"}, {"member", "1"}, {"userScore", "0"}});
    const std::string login =
        "POST /setUserName.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
        "application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body;
    // The one worker is kept busy by logins whose clients wait...
    std::vector<std::thread> waiting;
    for (int i = 0; i < 3; ++i) waiting.emplace_back([&] { EXPECT_EQ(probe.login("kuyruk", "pw").body, "2"); });
    std::this_thread::sleep_for(50ms);
    // ...while these queue behind them and their clients go.
    constexpr int gone = 10;
    for (int i = 0; i < gone; ++i) {
        RawConnection connection(server.port());
        ASSERT_TRUE(connection.send(login));
    }
    for (auto& thread : waiting) thread.join();
    EXPECT_EQ(probe.login("kuyruk", "pw").body, "2");
    const std::string log = server.logText();
    int skipped = 0;
    for (auto at = log.find("POST /setUserName.php 503 "); at != std::string::npos;
         at = log.find("POST /setUserName.php 503 ", at + 1))
        ++skipped;
    EXPECT_GE(skipped, gone / 2) << log;
}

// A kept-alive connection serves 10,000 requests at most; the last says it closes.
TEST(ConnectionLimits, AConnectionServesTenThousandRequestsAndThenCloses) {
    TempFolder folder;
    ServerProcess server(folder.path() / "bilgiyolu.sqlite");
    RawConnection connection(server.port());
    std::string requests;
    for (int i = 0; i < 10001; ++i) requests += boardRequest + "\r\n";
    ASSERT_TRUE(connection.send(requests));
    const std::string replies = connection.readAll(60s);
    std::size_t answered = 0;
    std::size_t lastAt = 0;
    for (std::size_t at = replies.find("HTTP/1.1 200 OK"); at != std::string::npos;
         at = replies.find("HTTP/1.1 200 OK", at + 1)) {
        ++answered;
        lastAt = at;
    }
    EXPECT_EQ(answered, 10000u);
    EXPECT_NE(replies.find("Connection: close", lastAt), std::string::npos);
    EXPECT_EQ(replies.find("Connection: close"), replies.rfind("Connection: close"));
}

}  // namespace
