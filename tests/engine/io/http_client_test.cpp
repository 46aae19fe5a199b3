// The HTTP client as the web-service clients use it: exact form bytes on the wire, the reply as
// text whatever happens, and frames that keep running while the network is slow or gone.
#include "engine/io/http_client.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "support/closed_port.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// Each case pins one rule of the encoding: letters, digits and - . _ ~ pass through, a space
// becomes a plus, and other bytes become a percent sign with two uppercase hex digits. Text is
// encoded byte by byte, so Ç, which is C3 87 in UTF-8, gives %C3%87. The asterisk is encoded and
// the tilde is not, unlike the form encoding browsers use.
TEST(FormEncoding, KeepsUnreservedBytesAndEncodesTheRestAsUtf8) {
    struct Case {
        FormFields fields;
        std::string encoded;
    };
    // Fields keep their given order, names are encoded like values, an empty value still leaves
    // its "name=", and an empty list gives an empty string.
    const Case cases[] = {
        {{{"userName", "Çağrı Şimşek"}}, "userName=%C3%87a%C4%9Fr%C4%B1+%C5%9Eim%C5%9Fek"},
        {{{"t", "ığüşöç İĞÜŞÖÇ"}}, "t=%C4%B1%C4%9F%C3%BC%C5%9F%C3%B6%C3%A7+%C4%B0%C4%9E%C3%9C%C5%9E%C3%96%C3%87"},
        {{{"a&b", "x=y+z% 'q\""}}, "a%26b=x%3Dy%2Bz%25+%27q%22"},
        {{{"k", "AZaz09-._~"}}, "k=AZaz09-._~"},
        {{{"k", "/?#:@\n\t*"}}, "k=%2F%3F%23%3A%40%0A%09%2A"},
        {{{"userName", "ali"}, {"userPass", "1"}, {"member", "0"}, {"userScore", "0"}},
         "userName=ali&userPass=1&member=0&userScore=0"},
        {{{"userName", ""}, {"userScore", "0"}}, "userName=&userScore=0"},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(encodeForm(c.fields), c.encoded);
}

// A loopback web server that records what it was sent.
class LoopbackServer {
public:
    // Holds the last recorded request, as each new one overwrites it. The /echo and /hello
    // handlers record; /broken, /slow and unknown paths leave the earlier contents in place.
    struct Seen {
        std::string method, target, body;
        // Names without values, in a set, so a test can compare the exact headers sent whatever
        // their order on the wire.
        std::set<std::string> headerNames;
        std::string contentType;
    };

    // Routes are registered and the port bound before the accept thread starts, and the
    // constructor returns once the server is running, so a test may send a request straight away.
    LoopbackServer() {
        // Runs on the server's threads while the test thread may call seen(), hence the lock. Each
        // handler that records keeps its own copy of this lambda.
        auto record = [this](const httplib::Request& req) {
            std::lock_guard<std::mutex> lock(mutex_);
            seen_.method = req.method;
            seen_.target = req.target;
            seen_.body = req.body;
            // Without this, the Content-Length of an earlier POST would still be listed after a
            // later GET.
            seen_.headerNames.clear();
            for (auto& [name, value] : req.headers) {
                // cpp-httplib files the peer's address among the headers; it was never sent.
                if (name.rfind("REMOTE_", 0) != 0 && name.rfind("LOCAL_", 0) != 0) seen_.headerNames.insert(name);
            }
            seen_.contentType = req.get_header_value("Content-Type");
        };
        server_.Post("/echo", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_content("got:" + req.body, "text/plain; charset=utf-8");
        });
        server_.Get("/hello", [record](const httplib::Request& req, httplib::Response& res) {
            record(req);
            res.set_header("Set-Cookie", "session=1; Path=/");
            res.set_content("Merhaba dünya: ığüşöç İĞÜŞÖÇ", "text/plain; charset=utf-8");
        });
        server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("sunucu hatası", "text/plain");
        });
        // Blocks the server's handler for 2 s, long enough to tell a waiting client from one that
        // polls or times out. It is shared by the GET and POST routes.
        auto slow = [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            res.set_content("late", "text/plain");
        };
        server_.Get("/slow", slow);
        server_.Post("/slow", slow);
        // The system picks a free port, so tests running side by side do not collide. It is stored
        // before the thread starts and not changed after, so url() reads it without the lock.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop has begun is lost, and the join below would wait forever.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        // Stopping first makes the listen call return, which lets the join finish. The join must
        // come before the members go, since the handlers use the mutex and the record.
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    Seen seen() {
        // Returns a copy made under the lock, so the caller's checks are not disturbed by a later
        // request.
        std::lock_guard<std::mutex> lock(mutex_);
        return seen_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    Seen seen_;
};

using testsupport::closedPort;

// Polls like the frame driver until the request is done; generous, so a loaded machine passes.
bool pollUntilDone(HttpClient& client, const HttpRequestPtr& request) {
    // A steady clock, so a change of the system time cannot cut the wait short or stretch it.
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!request->done() && Clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // False means the 30 s ran out, so callers assert on the result before reading the reply.
    return request->done();
}

// Every test gets its own server and client. Members are destroyed in reverse order, so the client
// goes while the server is still up.
struct HttpTest : testing::Test {
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpTest, PostSendsTheFormByteForByteWithNothingExtra) {
    const FormFields fields = {
        {"userName", "Çağrı Şimşek"}, {"userPass", "p&ss= 'x\"%"}, {"member", "0"}, {"userScore", "0"}};
    // The server hands out a cookie first; the clients keep no state between requests.
    ASSERT_TRUE(pollUntilDone(client, client.get(server.url("/hello"))));
    auto request = client.post(server.url("/echo"), fields);
    ASSERT_TRUE(pollUntilDone(client, request));

    // The password p&ss= 'x"% becomes p%26ss%3D+%27x%22%25: left raw, its & would start a new
    // field and its = or % would be misread by the receiver.
    const std::string wire =
        "userName=%C3%87a%C4%9Fr%C4%B1+%C5%9Eim%C5%9Fek&userPass=p%26ss%3D+%27x%22%25&member=0&userScore=0";
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.target, "/echo");
    EXPECT_EQ(seen.body, wire);
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    // An exact match: a Cookie header carried over from /hello would fail here, and so would a
    // User-Agent or any other addition.
    EXPECT_EQ(seen.headerNames, (std::set<std::string>{"Accept", "Content-Length", "Content-Type", "Host"}));
    EXPECT_EQ(request->text(), "got:" + wire);
}

TEST_F(HttpTest, GetReturnsTheReplyBodyAsTextWhateverTheStatus) {
    struct Case {
        std::string path, text;
        int status;
    };
    const Case cases[] = {
        {"/hello", "Merhaba dünya: ığüşöç İĞÜŞÖÇ", 200},
        {"/broken", "sunucu hatası", 500},  // the text comes through whatever the status
        {"/missing", "", 404},              // cpp-httplib's 404 has no body
    };
    for (const auto& c : cases) {
        auto request = client.get(server.url(c.path));
        // Completion is delivered by poll(), so a request is not done right after get(), however
        // fast the server is. Until then its status is 0.
        EXPECT_FALSE(request->done());
        EXPECT_EQ(request->status(), 0) << c.path;
        ASSERT_TRUE(pollUntilDone(client, request)) << c.path;
        EXPECT_EQ(request->text(), c.text) << c.path;
        EXPECT_EQ(request->status(), c.status) << c.path;
    }
    auto seen = server.seen();
    EXPECT_EQ(seen.method, "GET");
    // The loop ended with /missing, but neither that path nor /broken records anything, so the
    // last request seen is still /hello.
    EXPECT_EQ(seen.target, "/hello");
    EXPECT_EQ(seen.body, "");
    EXPECT_EQ(seen.headerNames, (std::set<std::string>{"Accept", "Host"}));
}

TEST_F(HttpTest, ReplyHeadersAreReadByNameInAnyCase) {
    auto request = client.get(server.url("/hello"));
    // Asking for a header gives an empty string in three cases checked here: before the request is
    // done, when the reply lacks that header, and when no reply came at all.
    EXPECT_EQ(request->header("Set-Cookie"), "");
    ASSERT_TRUE(pollUntilDone(client, request));
    EXPECT_EQ(request->header("set-cookie"), "session=1; Path=/");
    EXPECT_EQ(request->header("Content-Type"), "text/plain; charset=utf-8");
    EXPECT_EQ(request->header("X-Score-Token"), "");
    auto failed = client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/hello");
    ASSERT_TRUE(pollUntilDone(client, failed));
    EXPECT_EQ(failed->header("Content-Type"), "");
}

TEST_F(HttpTest, ASlowServerDoesNotStallFrames) {
    auto request = client.get(server.url("/slow"));
    // Measures the time inside poll() alone; the 5 ms sleep between rounds is left out.
    auto longest = Clock::duration::zero();
    int pollsInFlight = 0;
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!request->done() && Clock::now() < deadline) {
        auto before = Clock::now();
        client.poll();
        longest = std::max(longest, Clock::now() - before);
        // Counts polls that returned with the request still pending, which shows that frames
        // really ran during the wait.
        if (!request->done()) ++pollsInFlight;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(request->done());
    EXPECT_EQ(request->text(), "late");
    // The server sat on the request for 2 s: a poll that waited for it would take about that long.
    EXPECT_LT(longest, std::chrono::milliseconds(500));
    // With 5 ms sleeps, 2 s leaves room for up to about 400 polls, so asking for more than 20
    // tolerates a heavily loaded machine.
    EXPECT_GT(pollsInFlight, 20);
}

TEST_F(HttpTest, ATransportFailureCompletesWithAnEmptyText) {
    const std::string cases[] = {
        "http://127.0.0.1:" + std::to_string(closedPort()) + "/getScore.php",  // nobody listens
        "not a url at all",
        "file:///etc/hostname",  // the web service is HTTP(S) only
    };
    for (const auto& url : cases) {
        auto get = client.get(url);
        auto post = client.post(url, {{"userName", "ali"}});
        ASSERT_TRUE(pollUntilDone(client, get)) << url;
        ASSERT_TRUE(pollUntilDone(client, post)) << url;
        EXPECT_EQ(get->text(), "") << url;
        EXPECT_EQ(post->text(), "") << url;
        // Status 0 separates a request that got no reply from one the server answered with an
        // error such as 404 or 500.
        EXPECT_EQ(get->status(), 0) << url;
        EXPECT_EQ(post->status(), 0) << url;
    }
    // Failed requests must leave the in-flight count too, including those whose URL could never be
    // sent.
    EXPECT_EQ(client.inFlight(), 0);
}

TEST(HttpClientLifetime, RequestsStillInFlightCompleteWhenTheClientGoes) {
    HttpRequestPtr request;
    {
        HttpClient client;
        request = client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
        EXPECT_FALSE(request->done());
    }
    // No poll ran here: the client's destruction completed the request, and the handle stays
    // readable afterwards. Otherwise code waiting on done() would wait forever.
    EXPECT_TRUE(request->done());
    EXPECT_EQ(request->text(), "");
}

// A web-service client routine: send, pause until the request completes, read the text.
struct Fetcher : Behaviour {
    // Must be set before the routine starts, because fetch() reads it for its wait.
    HttpRequestPtr request;
    bool resumed = false;
    bool doneWhenResumed = false;
    std::thread::id resumedOn;
    long long resumedInFrame = -1;
    std::string text;
};

// Takes the component by reference, so the object must outlive the routine. What it sees on
// resuming is stored in the fields, for the test to check after its loop.
Routine fetch(Fetcher& f) {
    co_await waitHttp(f.request);
    f.resumed = true;
    f.doneWhenResumed = f.request->done();
    f.resumedOn = std::this_thread::get_id();
    f.resumedInFrame = frameIndex();
    f.text = f.request->text();
}

TEST_F(HttpTest, ARoutineAwaitingARequestResumesOnTheMainThreadOnceItIsDone) {
    resetTime();
    Scene scene;
    auto& ok = scene.createObject("ok").addComponent<Fetcher>();
    auto& failed = scene.createObject("failed").addComponent<Fetcher>();
    ok.request = client.get(server.url("/hello"));
    failed.request = client.get("http://127.0.0.1:" + std::to_string(closedPort()) + "/");
    ok.startRoutine(fetch(ok));
    failed.startRoutine(fetch(failed));
    // Starting the routine takes it no further than the wait, since nothing has polled yet.
    EXPECT_FALSE(ok.resumed);

    long long doneInFrame = -1;
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!(ok.resumed && failed.resumed) && Clock::now() < deadline) {
        client.poll();  // as the frame driver does, at the start of the frame
        // Noted once, between the poll and the frame. The coming frame has the next index: if the
        // poll completes the request while frameIndex() is 4, the routine must resume in frame 5.
        if (ok.request->done() && doneInFrame < 0) doneInFrame = frameIndex() + 1;
        scene.frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(ok.resumed);
    ASSERT_TRUE(failed.resumed);
    EXPECT_TRUE(ok.doneWhenResumed);
    EXPECT_TRUE(failed.doneWhenResumed);
    EXPECT_EQ(ok.resumedOn, std::this_thread::get_id());
    EXPECT_EQ(ok.text, "Merhaba dünya: ığüşöç İĞÜŞÖÇ");
    EXPECT_EQ(failed.text, "");
    // The routine goes on in the frame whose poll completed the request.
    EXPECT_EQ(ok.resumedInFrame, doneInFrame);
}

}  // namespace

namespace {

TEST(HttpTraceHooks, PathsAndSecretFieldsAreToldApart) {
    struct PathCase {
        std::string url, path;
    };
    // The path stops at the query or fragment, so pass=x in the second URL is not part of it. A
    // URL without a path gives a single slash.
    const PathCase paths[] = {
        {"https://example.org/setUserName.php", "/setUserName.php"},
        {"http://127.0.0.1:8421/api/getScore.php?user=ali&pass=x", "/api/getScore.php"},
        {"http://127.0.0.1:8421", "/"},
        {"http://host/#top", "/"},
    };
    for (auto& c : paths) EXPECT_EQ(urlPath(c.url), c.path) << c.url;

    struct SecretCase {
        std::string name;
        bool secret;
    };
    // Names containing "pass" count as secret in any letter case; "pin" is in the extra list
    // handed to the call.
    const SecretCase names[] = {{"userPass", true}, {"PASSWORD", true}, {"passcode", true},  {"userName", false},
                                {"member", false},  {"pin", true},      {"userScore", false}};
    for (auto& c : names) EXPECT_EQ(isSecretField(c.name, {"pin"}), c.secret) << c.name;
}

TEST_F(HttpTest, ListenersHearEachRequestAndTheStatusOfItsReply) {
    std::vector<HttpEvent> heard;
    int id = addHttpListener([&](const HttpEvent& e) { heard.push_back(e); });
    struct Case {
        std::string path;
        int status;
    };
    const Case cases[] = {{"/hello", 200}, {"/broken", 500}, {"/missing", 404}};
    for (auto& c : cases) ASSERT_TRUE(pollUntilDone(client, client.get(server.url(c.path))));
    ASSERT_TRUE(pollUntilDone(client, client.post(server.url("/echo"), {{"userName", "ali"}, {"userPass", "x"}})));
    // What was sent is the whole form: only the listeners miss the password.
    EXPECT_EQ(server.seen().body, "userName=ali&userPass=x");
    removeHttpListener(id);
    // Sent after the listener was removed. If it were still heard, the count below would be 10
    // instead of 8.
    ASSERT_TRUE(pollUntilDone(client, client.get(server.url("/hello"))));

    // Four requests give two events each, the sending and then the reply, so request i is at 2i
    // and its reply at 2i + 1. For /broken, i is 1 and the events are 2 and 3.
    ASSERT_EQ(heard.size(), 8u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(heard[2 * i].reply);
        EXPECT_EQ(heard[2 * i].method, "GET");
        EXPECT_EQ(heard[2 * i].path, cases[i].path);
        EXPECT_TRUE(heard[2 * i + 1].reply);
        EXPECT_EQ(heard[2 * i + 1].status, cases[i].status) << cases[i].path;
    }
    // The password field is dropped from the event entirely, name included, not masked.
    EXPECT_EQ(heard[6].fields, (FormFields{{"userName", "ali"}}));
    EXPECT_EQ(heard[7].path, "/echo");
    EXPECT_EQ(heard[7].status, 200);
}

}  // namespace

TEST_F(HttpTest, ARequestThatOutlivesItsTimeCompletesAsAFailedOne) {
    EXPECT_EQ(client.timeout(), HttpClient::defaultTimeout);
    // Set before the requests are made. At 0.3 s both give up long before the 2 s reply, and even
    // one after the other they would fit the 1.5 s limit below.
    client.setTimeout(0.3);
    const auto began = Clock::now();
    auto get = client.get(server.url("/slow"));
    auto post = client.post(server.url("/slow"), {{"userPass", "gizli"}});
    ASSERT_TRUE(pollUntilDone(client, get));
    ASSERT_TRUE(pollUntilDone(client, post));
    // The server answers after 2 s; without a time-out the request would have waited for that.
    EXPECT_LT(Clock::now() - began, std::chrono::milliseconds(1500));
    EXPECT_EQ(get->text(), "");
    EXPECT_EQ(get->status(), 0);
    EXPECT_EQ(post->status(), 0);
}

TEST(HttpClientTimeout, ANonsenseTimeIsStillABoundedOne) {
    HttpClient client;
    // NaN compares false with every number, so a clamp that let it through would fail the equality
    // check, as NaN does not equal 0.001 either.
    const double cases[] = {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()};
    for (double seconds : cases) {
        client.setTimeout(seconds);
        EXPECT_EQ(client.timeout(), 0.001) << seconds;
    }
    // The upper bound matters as well: 1e300 seconds would not fit an integer count of
    // milliseconds, so it is cut to 86400.
    client.setTimeout(1e300);
    EXPECT_EQ(client.timeout(), 86400.0);
}
