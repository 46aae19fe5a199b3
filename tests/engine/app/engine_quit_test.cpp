// The quit: what behaviours send in onApplicationQuit still reaches the web service, and a
// routine waiting for the reply sees it; a server that never answers does not hold the quit up.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "app_test_files.h"
#include "engine/app/engine.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/io/http_client.h"

namespace {

// Sends the score when the program quits, and says what came back.
struct QuitUpload : engine::Behaviour {
    std::string url;
    void onApplicationQuit() override { startRoutine(upload()); }
    engine::Routine upload() {
        auto request = engine::http().post(url, {{"userName", "Çağrı"}, {"userScore", "120"}});
        co_await engine::waitHttp(request);
        engine::log("reply " + request->text());
    }
};

const bool registered =
    engine::registerComponent<QuitUpload>("QuitUpload", [](auto& t) { t.field("url", &QuitUpload::url); });

// A loopback score service: /score answers at once, /stuck only once the test lets it go.
class ScoreServer {
public:
    ScoreServer() {
        server_.Post("/score", [this](const httplib::Request& req, httplib::Response& res) {
            note(req.body);
            res.set_content("ok", "text/plain");
        });
        server_.Post("/stuck", [this](const httplib::Request& req, httplib::Response& res) {
            note(req.body);
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(30), [this] { return free_; });
            res.set_content("late", "text/plain");
        });
        // One request a connection: the client keeps none open that would hold the stop up.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ScoreServer() {
        release();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::vector<std::string> bodies() {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex_);
        free_ = true;
        released_.notify_all();
    }

private:
    void note(const std::string& body) {
        std::lock_guard<std::mutex> lock(mutex_);
        bodies_.push_back(body);
    }
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool free_ = false;
    std::vector<std::string> bodies_;
};

class EngineQuitTest : public ::testing::Test {
protected:
    // Runs a scene whose one behaviour uploads to `url` at the quit; returns the seconds quit() took.
    double runAndQuit(const std::string& url) {
        std::string scene = dir.write("quit.json", R"({"objects": [{"name": "Score", "components": [
            {"type": "QuitUpload", "url": ")" + url + R"("}]}]})");
        engine::EngineOptions o;
        o.headless = true;
        o.draw = false;
        o.dataDir = dir / "data";
        engine::Engine eng(o);
        eng.loadScenePath(scene);
        eng.step(3);
        auto start = std::chrono::steady_clock::now();
        eng.quit();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    apptest::TempFolder dir;
    ScoreServer server;
    engine::LogCapture logs;
};

TEST_F(EngineQuitTest, TheUploadSentAtTheQuitArrivesAndItsRoutineSeesTheReply) {
    runAndQuit(server.url("/score"));
    EXPECT_EQ(server.bodies(), (std::vector<std::string>{"userName=%C3%87a%C4%9Fr%C4%B1&userScore=120"}));
    EXPECT_EQ(logs.count("reply ok"), 1);
    EXPECT_EQ(engine::http().inFlight(), 0);
}

TEST_F(EngineQuitTest, AServerThatNeverAnswersDoesNotHoldTheQuitUp) {
    double took = runAndQuit(server.url("/stuck"));
    // About 2 s; the bound is loose so a loaded machine passes.
    EXPECT_LT(took, 15.0);
    EXPECT_EQ(server.bodies().size(), 1u) << "the upload was sent";
    EXPECT_EQ(logs.count("reply late"), 0);
    EXPECT_EQ(engine::http().inFlight(), 0) << "what was left was given up";
}

}  // namespace
