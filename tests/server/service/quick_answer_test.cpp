// What the io threads answer themselves, so that it never waits for a request worker.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "raw_connection.h"
#include "server/auth/hash_pool.h"
#include "server/auth/login_throttle.h"
#include "server/auth/score_token.h"
#include "server/core/access_log.h"
#include "server/core/admission_bound.h"
#include "server/http/http_router.h"
#include "server/http/http_server.h"
#include "server/service/score_service.h"
#include "server/store/user_store.h"
#include "temp_folder.h"

using namespace server;

namespace {

using namespace std::chrono_literals;

// Checks which requests get their reply without a request worker. The first test calls the router
// directly, with quick handlers that answer, decline, throw or start. The second runs a real
// server on a loopback port and depends on its order: one request fills the board's cache, four
// held requests occupy the workers, an upload makes the cached board stale, and the next board
// request can finish only once the workers are released.
std::string get(int port, const std::string& path, std::chrono::milliseconds limit) {
    RawConnection connection(port);
    // Asking for close makes the server end the connection after its one reply, which gives the
    // read an end to meet before the limit.
    connection.send("GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    return connection.readAll(limit);
}

TEST(QuickAnswers, TheRouterAnswersFromMemoryOrSendsToAWorker) {
    std::FILE* sink = std::tmpfile();
    AccessLog log(sink);
    HttpRouter router;
    // The worker's handler. No row below expects "slow", so a quick try that ran it would fail the
    // test.
    const auto slow = [](const HttpRequest&, HttpResponse& res) { res.body = "slow"; };
    router.get("/slow", slow);
    using Quick = HttpRouter::Quick;
    router.get("/cached", slow, [](const HttpRequest&, HttpResponse& res, const HttpRouter::Finish&) {
        res.body = "cached";
        return Quick::answered;
    });
    router.get("/stale", slow, [](const HttpRequest&, HttpResponse& res, const HttpRouter::Finish&) {
        res.body = "half";
        return Quick::declined;
    });
    // The return type is spelled out because the body only throws, and void would be deduced from
    // it.
    router.get("/throws", slow, [](const HttpRequest&, HttpResponse& res, const HttpRouter::Finish&) -> Quick {
        res.body = "half";
        throw std::runtime_error("cache gone");
    });
    router.post("/upload", slow);
    router.post("/later", slow,
                [](const HttpRequest&, HttpResponse&, const HttpRouter::Finish&) { return Quick::started; });
    struct Case {
        const char* method;
        const char* path;
        Quick quick;
        int status;
        const char* body;
    };
    // The declined rows expect 200 and an empty body because that is an untouched response, still
    // to be filled by a worker. HEAD uses the GET route. A path that lacks the method is settled
    // at once with 404, as is GET on the POST route /later, and the unknown method BREW with 400.
    for (const Case& c : {
             Case{"GET", "/cached", Quick::answered, 200, "cached"},
             Case{"HEAD", "/cached", Quick::answered, 200, "cached"},
             Case{"GET", "/slow", Quick::declined, 200, ""},
             // Not ready or failed: nothing of the quick try leaks into the worker's answer.
             Case{"GET", "/stale", Quick::declined, 200, ""},
             Case{"GET", "/throws", Quick::declined, 200, ""},
             Case{"POST", "/upload", Quick::declined, 200, ""},
             Case{"POST", "/later", Quick::started, 200, ""},
             Case{"GET", "/later", Quick::answered, 404, ""},
             Case{"POST", "/cached", Quick::answered, 404, ""},
             Case{"PUT", "/upload", Quick::answered, 404, ""},
             Case{"BREW", "/cached", Quick::answered, 400, ""},
         }) {
        HttpRequest request;
        request.method = c.method;
        request.path = c.path;
        HttpResponse response;
        // None of the quick handlers calls the Finish it is given, so a default one will do, and
        // /later stays at started with nothing in its response.
        EXPECT_EQ(router.answerQuickly(request, response, {}, log), c.quick) << c.method << " " << c.path;
        EXPECT_EQ(response.status, c.status) << c.method << " " << c.path;
        EXPECT_EQ(response.body, c.body) << c.method << " " << c.path;
    }
    log.flush();  // its thread writes nothing more before the file goes
    std::fclose(sink);
}

// Every worker held (as by logins waiting on hashes): the board, fresh in its cache, and an upload
// (through the batch writer) are still answered, and the change makes the next board request go
// to a worker for a rebuild.
TEST(QuickAnswers, TheBoardAndUploadsAreAnsweredWhileEveryWorkerIsBusy) {
    TempFolder folder;
    std::FILE* sink = std::tmpfile();
    AccessLog log(sink);
    const auto store = UserStore::open((folder.path() / "users.db").string());
    ASSERT_EQ(store->addUser("Ayse", "hash"), UserStore::Registration::added);
    store->raiseScore("Ayse", 40);
    const ScoreToken tokens(std::array<unsigned char, ScoreToken::secretBytes>{});
    LoginThrottle logins({}, *store);
    HashPool hashes(1, AdmissionBound(1s, 8, 1ms), 1s);
    HttpRouter router;
    ScoreService service(*store, hashes, 10, {tokens, logins, true});
    service.install(router);
    std::promise<void> release;
    // Shared, because four handlers wait on it at once and a single set_value must wake them all.
    const std::shared_future<void> released = release.get_future().share();
    std::atomic<int> held{0};
    router.post("/hold", [&](const HttpRequest&, HttpResponse& res) {
        // Counted before the wait, so a count of 4 means four handlers are inside and each is
        // blocking its thread.
        ++held;
        released.wait();
        res.body = "let go";
    });

    ConnectionLimits limits;
    // With both values at 4, the four held requests are enough to occupy every worker.
    limits.threads = 4;
    limits.maxThreads = 4;
    limits.ioThreads = 2;
    HttpServer server(limits, router, log, nullptr);
    // Port 0 lets the system pick a free port, which the call returns. Binding comes before the
    // server's thread starts, so the port is known to the clients below.
    const int port = server.bindTo("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    std::thread running([&server] { server.run(); });

    // Sent while the workers are free. It leaves the board in the cache, which the request under
    // load needs.
    const std::string first = get(port, "/getScore.php", 5s);
    EXPECT_NE(first.find(R"("userName":"Ayse","score":40)"), std::string::npos) << first;

    std::vector<std::unique_ptr<RawConnection>> holders;
    for (int i = 0; i < 4; ++i) {
        holders.push_back(std::make_unique<RawConnection>(port));
        holders.back()->send("POST /hold HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    // Waits at most 500 * 10 ms = 5 s, and stops as soon as all four are in.
    for (int i = 0; i < 500 && held.load() < 4; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(held.load(), 4);

    // If this went to a worker it would find none free, and the read would come back empty after 3
    // s.
    const std::string board = get(port, "/getScore.php", 3s);
    EXPECT_EQ(board.rfind("HTTP/1.1 200", 0), 0u) << board;
    EXPECT_NE(board.find(R"("userName":"Ayse","score":40)"), std::string::npos) << board;
    EXPECT_EQ(get(port, "/nowhere.php", 3s).rfind("HTTP/1.1 404", 0), 0u);

    // An upload needs no worker either: the batch writer's commit sends its reply.
    RawConnection upload(port);
    const std::string form = "userName=Ayse&userScore=55";
    upload.send(
        "POST /updateScore.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(form.size()) + "\r\n\r\n" + form);
    EXPECT_EQ(upload.readAll(3s).rfind("HTTP/1.1 200", 0), 0u);
    // Acknowledged means stored, and the cached board is stale now: this one waits for a worker.
    const auto otherProcess = UserStore::open((folder.path() / "users.db").string());
    // The second store shares no memory with the server's own, so a score of 55 found here was
    // read from the database file.
    EXPECT_NE(otherProcess->boardJson(10)->find(R"("userName":"Ayse","score":55)"), std::string::npos);
    RawConnection waiting(port);
    waiting.send("GET /getScore.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    // Silence is the expected result: a stale board with the old 40, sent from the cache, would
    // show up here.
    EXPECT_EQ(waiting.readAll(300ms), "");

    // Has to come before the reads below, since the held handlers and the waiting board request
    // all depend on it.
    release.set_value();
    const std::string rebuilt = waiting.readAll(5s);
    EXPECT_NE(rebuilt.find(R"("userName":"Ayse","score":55)"), std::string::npos) << rebuilt;
    for (auto& holder : holders) EXPECT_NE(holder->readAll(5s).find("let go"), std::string::npos);
    // run must return before the join can end, and with it the serving of requests that could
    // still write to the log.
    server.shutdown();
    running.join();
    log.flush();  // its thread writes nothing more before the file goes
    std::fclose(sink);
}

}  // namespace
