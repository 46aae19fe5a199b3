// Which handler answers which request, and what is answered when none does or one fails.

#include "server/http/http_router.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "server/core/access_log.h"

using namespace server;

namespace {

// One row of the routing table. Status and body are both compared exactly, so a 404 or 400 row
// with "" also states that the router puts no text of its own into the reply.
struct Route {
    const char* method;
    const char* path;
    int status;
    std::string body;
};

class HttpRouterTest : public testing::Test {
protected:
    // The post route echoes the request body, which lets a test see that the body reached the
    // handler.
    void SetUp() override {
        router.get("/getScore.php",
                   [](const HttpRequest&, HttpResponse& res) { res.setContent("board", "text/plain"); });
        router.post("/updateScore.php",
                    [](const HttpRequest& req, HttpResponse& res) { res.body = "got " + req.body; });
        router.get("/broken", [](const HttpRequest&, HttpResponse& res) {
            // The reply is half written before the throw, so the test of failures can tell a
            // cleared reply from one that was merely given another status.
            res.setContent("half", "text/plain");
            throw std::runtime_error("the store is gone");
        });
    }

    // The flush has to come before the close, because log writes through the same pointer.
    void TearDown() override {
        log.flush();
        std::fclose(sink);
    }

    HttpResponse answer(const char* method, const char* path, const std::string& body = "") {
        HttpRequest request;
        request.method = method;
        request.path = path;
        request.body = body;
        return router.answer(request, log);
    }

    // Returns all that was logged since the test began. Reading up to the end leaves the file
    // position there, so a later log line lands after the earlier ones.
    std::string logged() {
        log.flush();
        std::rewind(sink);
        std::string text;
        // c is an int because fgetc's EOF must stay distinct from the byte 0xFF.
        for (int c = std::fgetc(sink); c != EOF; c = std::fgetc(sink)) text.push_back(static_cast<char>(c));
        return text;
    }

    // sink must stay declared before log: members are initialised in order of declaration, and log
    // is built from sink.
    std::FILE* sink = std::tmpfile();
    AccessLog log{sink};
    HttpRouter router;
};

// PUT is a known method without a route and gets 404, while the unknown BREW gets 400 even on a
// path that exists.
TEST_F(HttpRouterTest, RoutesByMethodAndExactPath) {
    for (const Route& route : {
             Route{"GET", "/getScore.php", 200, "board"},
             // HEAD is answered as GET; the connection leaves out the body.
             Route{"HEAD", "/getScore.php", 200, "board"},
             Route{"POST", "/updateScore.php", 200, "got a=b"},
             Route{"POST", "/getScore.php", 404, ""},
             Route{"GET", "/updateScore.php", 404, ""},
             Route{"GET", "/getScore.php/", 404, ""},
             Route{"PUT", "/updateScore.php", 404, ""},
             Route{"BREW", "/getScore.php", 400, ""},
         }) {
        const auto response = answer(route.method, route.path, "a=b");
        EXPECT_EQ(response.status, route.status) << route.method << " " << route.path;
        EXPECT_EQ(response.body, route.body) << route.method << " " << route.path;
    }
}

// The fallback is added after the routes of SetUp, and an exact route still wins over it.
TEST_F(HttpRouterTest, TheFallbackTakesOnlyGetsNobodyElseTakes) {
    router.fallbackGet([](const HttpRequest& req, HttpResponse& res) { res.body = "file " + req.path; });
    EXPECT_EQ(answer("GET", "/bilgiyolu.wasm").body, "file /bilgiyolu.wasm");
    EXPECT_EQ(answer("HEAD", "/").body, "file /");
    EXPECT_EQ(answer("GET", "/getScore.php").body, "board");
    EXPECT_EQ(answer("POST", "/bilgiyolu.wasm").status, 404);
}

TEST_F(HttpRouterTest, AFailingHandlerGives500WithNothingOfItsReplyAndALogLine) {
    const auto response = answer("GET", "/broken");
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, "");
    EXPECT_TRUE(response.headers.empty());
    EXPECT_NE(logged().find("request failed: the store is gone"), std::string::npos) << logged();
}

}  // namespace
