// The login endpoint in the process: what its replies let a caller learn, and who it takes the
// client to be behind a balancer.

#include <gtest/gtest.h>
#include <httplib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "http_probe.h"
#include "server/auth/hash_pool.h"
#include "server/auth/login_throttle.h"
#include "server/auth/password_hasher.h"
#include "server/auth/score_token.h"
#include "server/core/access_log.h"
#include "server/core/admission_bound.h"
#include "server/http/http_router.h"
#include "server/http/trusted_proxies.h"
#include "server/service/score_service.h"
#include "server/store/user_store.h"
#include "server_process.h"
#include "temp_folder.h"

using namespace server;

namespace {

using namespace std::chrono_literals;

HttpRequest loginRequest(const std::string& name, const std::string& password) {
    HttpRequest request;
    request.method = "POST";
    request.path = "/setUserName.php";
    request.target = request.path;
    request.body = HttpProbe::encode({{"userName", name}, {"userPass", password}, {"member", "1"}, {"userScore", "0"}});
    request.remoteAddress = "10.0.0.1";
    return request;
}

// An unknown name must cost a hash like a known one, or the reply's time tells which names
// exist. With the hashing full, both are turned away alike; had the unknown one skipped the hash
// it would answer "3" at once.
// The endpoints on a store with one account, "ali" (password "pw"), hashing on `pool`.
struct OneAccount {
    explicit OneAccount(HashPool& pool)
        : log(sink),
          store(UserStore::open((folder.path() / "users.db").string())),
          added(store->addUser("ali", *PasswordHasher::hash("pw"))),
          logins({}, *store),
          service(*store, pool, 10, {tokens, logins, false}) {
        service.install(router);
    }
    ~OneAccount() { std::fclose(sink); }
    OneAccount(const OneAccount&) = delete;
    OneAccount& operator=(const OneAccount&) = delete;

    HttpResponse answer(const HttpRequest& request) { return router.answer(request, log); }

    std::FILE* sink = std::tmpfile();
    AccessLog log;
    TempFolder folder;
    std::unique_ptr<UserStore> store;
    UserStore::Registration added;
    const ScoreToken tokens{std::array<unsigned char, ScoreToken::secretBytes>{}};
    LoginThrottle logins;
    ScoreService service;
    HttpRouter router;
};

TEST(LoginService, AnUnknownNameTakesTheSameWayThroughTheHashesAsAWrongPassword) {
    ASSERT_TRUE(PasswordHasher::initialise());
    // A hash is thought to take a second, and nothing may wait more than a millisecond.
    HashPool full(1, AdmissionBound(1ms, 8, 1s), 1s);
    OneAccount served(full);
    ASSERT_EQ(served.added, UserStore::Registration::added);
    const auto known = served.answer(loginRequest("ali", "wrong"));
    const auto unknown = served.answer(loginRequest("nobody", "wrong"));
    EXPECT_EQ(known.status, 503);
    EXPECT_EQ(unknown.status, known.status) << unknown.body;
}

// And when the hashing has room, the unknown name's password is verified as a known one's is,
// against a hash of the same cost, before the same "3".
TEST(LoginService, AnUnknownNameCostsAVerificationLikeAWrongPassword) {
    ASSERT_TRUE(PasswordHasher::initialise());
    HashPool room(1, AdmissionBound(10s, 8, 1ms), 10s);
    OneAccount served(room);
    for (const char* name : {"ali", "nobody"}) {
        const auto before = PasswordHasher::verifications();
        EXPECT_EQ(served.answer(loginRequest(name, "wrong")).body, "3") << name;
        EXPECT_EQ(PasswordHasher::verifications(), before + 1) << name;
    }
}

TEST(TrustedProxies, TheClientIsTheLastForwardedAddressNotItselfTrusted) {
    const auto proxies = TrustedProxies::parse({"10.0.0.0/8", "2001:db8::/32", "192.0.2.7"});
    ASSERT_TRUE(proxies);
    struct Case {
        const char* peer;
        std::vector<const char*> forwarded;  // one X-Forwarded-For field each
        const char* client;
    };
    for (const Case& c : std::vector<Case>{
             {"203.0.113.9", {"198.51.100.1"}, "203.0.113.9"},  // not from a balancer: ignored
             {"10.1.2.3", {}, "10.1.2.3"},
             {"10.1.2.3", {"198.51.100.1"}, "198.51.100.1"},
             {"::ffff:10.1.2.3", {"198.51.100.1"}, "198.51.100.1"},
             // What the client wrote itself stands left of what the balancer appended.
             {"10.1.2.3", {"6.6.6.6, 198.51.100.1"}, "198.51.100.1"},
             {"10.1.2.3", {"6.6.6.6", "198.51.100.1"}, "198.51.100.1"},
             // Through two balancers of ours.
             {"10.1.2.3", {"198.51.100.1, 192.0.2.7"}, "198.51.100.1"},
             {"2001:db8::5", {"2001:db9::1"}, "2001:db9::1"},
             {"10.1.2.3", {"[2001:db9::1]:4711"}, "2001:db9::1"},
             {"10.1.2.3", {"198.51.100.1:4711"}, "198.51.100.1"},
             {"10.1.2.3", {"garbage, 198.51.100.1"}, "198.51.100.1"},
             {"10.1.2.3", {"198.51.100.1, garbage"}, "10.1.2.3"},
             {"10.1.2.3", {"10.9.9.9"}, "10.9.9.9"},
             {"11.0.0.1", {"198.51.100.1"}, "11.0.0.1"},
         }) {
        HttpRequest request;
        request.remoteAddress = c.peer;
        for (const char* field : c.forwarded) request.headers.emplace_back("x-forwarded-for", field);
        EXPECT_EQ(proxies->clientAddress(request), c.client) << c.peer << " " << testing::PrintToString(c.forwarded);
    }
    for (const char* bad : {"10.0.0.0/33", "10.0.0.0/", "balancer", "::/129", "10.0.0.0/8x", ""}) {
        EXPECT_FALSE(TrustedProxies::parse({bad})) << bad;
    }
}

// Behind a balancer, the address rule counts each child's own address, and the log names it.
TEST(TrustedProxies, TheAddressRuleCountsTheForwardedClient) {
    TempFolder folder;
    for (const bool trusted : {true, false}) {
        const std::string db = (folder.path() / (trusted ? "behind.db" : "direct.db")).string();
        std::vector<std::string> arguments = {"--address-lockout", "2", "--name-lockout", "0"};
        if (trusted) arguments.insert(arguments.end(), {"--trusted-proxy", "127.0.0.0/8"});
        ServerProcess server(db, arguments);
        for (const char* client : {"203.0.113.5", "203.0.113.5", "203.0.113.5", "203.0.113.6"}) {
            httplib::Client http("127.0.0.1", server.port());
            const auto reply = http.Post("/setUserName.php", {{"X-Forwarded-For", client}},
                                         HttpProbe::encode({{"userName", std::string("kimse ") + client},
                                                            {"userPass", "x"},
                                                            {"member", "1"},
                                                            {"userScore", "0"}}),
                                         "application/x-www-form-urlencoded");
            ASSERT_TRUE(reply);
            EXPECT_EQ(reply->body, "3");
        }
        const std::string log = server.logText();
        EXPECT_EQ(log.find("logins from 203.0.113.5 slowed") != std::string::npos, trusted) << log;
        EXPECT_EQ(log.find("logins from 127.0.0.1 slowed") != std::string::npos, !trusted) << log;
        EXPECT_EQ(log.find("203.0.113.6"), std::string::npos) << log;
    }
}

}  // namespace
