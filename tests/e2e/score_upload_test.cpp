// The real program and the real web service: the best of a run reaches the board when the game
// quits, and a best the service missed while it was down reaches it at the next run's level start.
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/app/app_test_files.h"
#include "engine/io/http_client.h"
#include "engine/io/settings_store.h"
#include "program_run.h"
#include "server/server_process.h"

namespace {

using nlohmann::json;

const std::string scene = "tests/game/fixtures/score_level.json";

engine::HttpRequestPtr answered(engine::HttpClient& client, engine::HttpRequestPtr request) {
    for (int i = 0; i < 3000 && !request->done(); ++i) {
        client.poll();
        client.waitForActivity(0.01);
    }
    return request;
}

class ScoreUploadProgram : public testing::Test {
protected:
    void SetUp() override {
        ::mkdir(data().c_str(), 0700);
        server = std::make_unique<ServerProcess>(dir / "board.sqlite");
    }
    std::string data() const { return dir / "data"; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(server->port()); }

    void registerUser(const std::string& name) {
        engine::HttpClient client;
        auto reply = answered(client, client.post(url() + "/setUserName.php", {{"userName", name},
                                                                               {"userPass", "gizli123"},
                                                                               {"member", "0"},
                                                                               {"userScore", "0"}}));
        ASSERT_EQ(reply->text(), "1");
    }
    int boardScore(const std::string& name) {
        engine::HttpClient client;
        auto reply = answered(client, client.get(url() + "/getScore.php"));
        for (const auto& user : json::parse(reply->text()))
            if (user.at("userName") == name) return user.at("score").get<int>();
        return -1;
    }
    // A level-scene run of a few frames against `serverUrl`, then the quit; the trace's web
    // requests and settings written, without their clock.
    std::vector<json> play(const std::string& serverUrl) {
        const std::string trace = dir / ("trace" + std::to_string(runs++) + ".jsonl");
        auto r = e2e::runGame({"--headless", "--scene-file", scene, "--frames", "5", "--server", serverUrl,
                               "--data-dir", data(), "--trace", trace});
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<json> seen;
        for (auto& line : apptest::readLines(trace)) {
            json j = json::parse(line);
            if (j["kind"] != "http" && j["kind"] != "setting") continue;
            j.erase("frame");
            j.erase("t");
            seen.push_back(j);
        }
        return seen;
    }

    apptest::TempFolder dir;
    std::unique_ptr<ServerProcess> server;
    int runs = 0;
};

json upload(const std::string& name, const std::string& score) {
    return {{"kind", "http"}, {"phase", "request"}, {"method", "POST"}, {"path", "/updateScore.php"},
            {"fields", json::array({json::array({"userName", name}), json::array({"userScore", score})})}};
}
json reply(int status) {
    return {{"kind", "http"}, {"phase", "reply"}, {"method", "POST"}, {"path", "/updateScore.php"}, {"status", status}};
}
json setting(const std::string& key, int value) { return {{"kind", "setting"}, {"key", key}, {"value", value}}; }

TEST_F(ScoreUploadProgram, TheBestOfARunReachesTheBoardAtTheQuit) {
    registerUser("Çağrı");
    {
        engine::SettingsStore store(data());
        store.setString("userName", "Çağrı");
        store.setInt("bufferPuan", 30);
    }
    EXPECT_EQ(play(url()), (std::vector<json>{setting("bufferPuan", 0), setting("scoreUploadOwed", 1),
                                              setting("score", 30), upload("Çağrı", "30"), reply(200),
                                              setting("scoreUploadOwed", 0)}));
    EXPECT_EQ(boardScore("Çağrı"), 30);
}

TEST_F(ScoreUploadProgram, ABestMissedWhileTheServiceWasDownReachesTheBoardOnTheNextRun) {
    registerUser("Zeynep");
    {
        engine::SettingsStore store(data());
        store.setString("userName", "Zeynep");
        store.setInt("bufferPuan", 45);
    }
    const int port = server->port();
    server->stop(SIGTERM);
    EXPECT_EQ(play("http://127.0.0.1:" + std::to_string(port)),
              (std::vector<json>{setting("bufferPuan", 0), setting("scoreUploadOwed", 1), setting("score", 45),
                                 upload("Zeynep", "45"), reply(0)}));

    server = std::make_unique<ServerProcess>(dir / "board.sqlite");
    EXPECT_EQ(boardScore("Zeynep"), 0);
    // Nothing new this time: the owed best goes out at the level start, and once it is answered
    // the quit has nothing to send.
    EXPECT_EQ(play(url()), (std::vector<json>{setting("bufferPuan", 0), upload("Zeynep", "45"), reply(200),
                                              setting("scoreUploadOwed", 0)}));
    EXPECT_EQ(boardScore("Zeynep"), 45);
    EXPECT_EQ(engine::SettingsStore(data()).getInt("scoreUploadOwed"), 0);
}

}  // namespace
