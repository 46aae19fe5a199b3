/*
 * Gives the game tests loopback web services to talk to and records what the game sends. One
 * service is a real server process over a temporary database, the other an httplib server on its
 * own thread that plays back replies set by the test. The helpers of the real one block on private
 * clients until the answer is in, while the game's own requests go through the shared
 * engine::http() and advance with the frames that settle() runs. The scripted server's handlers
 * share replies and received bodies with the test thread under one mutex, and its status code is
 * atomic.
 */
#include "online/web_game_test.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/app/server_url.h"
#include "engine/io/settings_store.h"

namespace webtest {

namespace {
using Clock = std::chrono::steady_clock;

// Generous, so a loaded machine (or a sanitizer build) passes.
constexpr auto patience = std::chrono::seconds(30);

// A client of its own, so the game's in-flight count sees only the game's requests.
engine::HttpRequestPtr finished(engine::HttpClient& client, engine::HttpRequestPtr request) {
    // Nothing else polls this private client, so the loop has to drive it. The deadline turns a
    // silent server into an exception instead of a hung test run.
    const auto deadline = Clock::now() + patience;
    while (!request->done() && Clock::now() < deadline) {
        client.poll();
        client.waitForActivity(0.02);
    }
    if (!request->done()) throw std::runtime_error("the web service did not answer");
    return request;
}
}  // namespace

std::string localUrl(int port) { return "http://127.0.0.1:" + std::to_string(port); }

RealServer::RealServer() {
    // mkdtemp writes the folder's real name over the XXXXXX in place, so it needs a writable
    // buffer, and folder_ can only be set after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "bilgiyolu-web-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    process_ = std::make_unique<ServerProcess>(folder_ / "board.sqlite");
}

RealServer::~RealServer() {
    // The server process goes before the folder that holds its database. The error_code overload
    // then keeps a failed removal from throwing out of a destructor.
    process_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

std::string RealServer::registerUser(const std::string& name, const std::string& password) {
    engine::HttpClient client;
    auto reply = finished(
        client, client.post(url() + "/setUserName.php",
                            {{"userName", name}, {"userPass", password}, {"member", "0"}, {"userScore", "0"}}));
    // Any other answer leaves the map as it was, so a refused second registration does not lose
    // the token of the first.
    if (reply->text() == "1") tokens_[name] = reply->header("X-Score-Token");
    return reply->text();
}

std::string RealServer::tokenOf(const std::string& name) const {
    const auto found = tokens_.find(name);
    return found == tokens_.end() ? "" : found->second;
}

void RealServer::setScore(const std::string& name, int score) const {
    engine::HttpClient client;
    // The reply is dropped, so a refused score goes unnoticed here; boardScore() shows whether it
    // was taken. A name without a token posts an empty one.
    finished(client, client.post(url() + "/updateScore.php",
                                 {{"userName", name}, {"userScore", std::to_string(score)}, {"token", tokenOf(name)}}));
}

int RealServer::boardScore(const std::string& name) const {
    engine::HttpClient client;
    auto reply = finished(client, client.get(url() + "/getScore.php"));
    for (const auto& user : nlohmann::json::parse(reply->text()))
        if (user.at("userName") == name) return user.at("score").get<int>();
    return -1;
}

ScriptedServer::ScriptedServer() {
    // The body is stored before the status is set, so uploads answered with an error status are
    // recorded too.
    server_.Post("/updateScore.php", [this](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            bodies_.push_back(req.body);
        }
        res.status = status_;
    });
    auto scripted = [this](const httplib::Request& req, httplib::Response& res) {
        // A path with no script gets this default: status 200 and an empty body, at once.
        Reply reply;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // Stored before the wait below, so a test can read the body of a request whose reply
            // is still held.
            if (req.method == "POST") posted_[req.path].push_back(req.body);
            auto it = scripted_.find(req.path);
            if (it != scripted_.end()) reply = it->second;
            // wait() gives up the mutex while it sleeps, so script(), bodies() and release() still
            // get through. The predicate lets a request that comes after release() pass straight
            // on.
            if (reply.held) releasedChanged_.wait(lock, [this] { return released_; });
        }
        // Slept outside the lock, so a slow reply does not block the other handlers or the test
        // thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
        res.status = reply.status;
        if (!reply.token.empty()) res.set_header("X-Score-Token", reply.token);
        res.set_content(reply.body, "text/plain");
    };
    server_.Post("/setUserName.php", scripted);
    server_.Get("/getScore.php", scripted);
    // One request a connection: the client keeps none open that would hold the stop up.
    server_.set_keep_alive_max_count(1);
    // Binding here rather than on the thread means the port is known, and url() valid, before the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the accept loop has begun is lost, and the destructor's join would wait forever.
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ScriptedServer::~ScriptedServer() {
    // Held handlers must be woken first, or the server could not finish them and the join would
    // hang. The join comes before the members the handlers use are destroyed.
    release();
    server_.stop();
    thread_.join();
}

void ScriptedServer::script(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Handlers work on a copy, so a reply already held or delayed keeps its old content.
    scripted_[path] = std::move(reply);
}

void ScriptedServer::release() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        released_ = true;
    }
    releasedChanged_.notify_all();
}

std::vector<std::string> ScriptedServer::bodies(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Uploads to /updateScore.php are not in this map; bodies() without a path has them. An
    // unknown path gives an empty list.
    return posted_[path];
}

std::vector<std::string> ScriptedServer::bodies() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bodies_;
}

}  // namespace webtest

void WebGameTest::SetUp() {
    GameTest::SetUp();
    useServer(webtest::localUrl(webtest::closedPort()));
    httpListener_ = engine::addHttpListener([this](const engine::HttpEvent& e) {
        // Events that carry a reply are skipped, so a request is not counted again when its answer
        // arrives.
        if (!e.reply) requests_.push_back(e);
    });
}

void WebGameTest::TearDown() {
    // The listener captures this fixture while the shared client lives on, so it is removed before
    // anything else is torn down.
    engine::removeHttpListener(httpListener_);
    engine::http().abandonAll();
    engine::http().setTimeout(engine::HttpClient::defaultTimeout);
    engine::setServerUrl("");
    GameTest::TearDown();
}

void WebGameTest::useServer(const std::string& url) { engine::setServerUrl(url); }

void WebGameTest::settle() {
    const auto deadline = std::chrono::steady_clock::now() + webtest::patience;
    while (engine::http().inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        frames(1);
        engine::http().waitForActivity(0.02);
    }
    // A fatal assertion only returns from settle(); the calling test goes on unless it checks for
    // the failure.
    ASSERT_EQ(engine::http().inFlight(), 0) << "a request is still unanswered";
    frames(1);
}

std::vector<std::string> WebGameTest::uploads() const { return traced("/updateScore.php"); }

std::vector<std::string> WebGameTest::traced(const std::string& path) const {
    std::vector<std::string> forms;
    for (const auto& e : requests_)
        if (e.path == path) forms.push_back(engine::encodeForm(e.fields));
    return forms;
}

int WebGameTest::storedInt(const char* key) const { return engine::settings().getInt(key); }
void WebGameTest::store(const char* key, int value) { engine::settings().setInt(key, value); }
void WebGameTest::store(const char* key, const std::string& value) { engine::settings().setString(key, value); }
