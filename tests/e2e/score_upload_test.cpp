// The real program and the real web service: the best of a run reaches the board when the game
// quits, and a best the service missed while it was down reaches it at the next run's level start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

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

    // Registers the name on the board and stores it with its token, as the login panel does.
    void registerUser(const std::string& name) {
        engine::HttpClient client;
        auto reply = answered(
            client, client.post(url() + "/setUserName.php",
                                {{"userName", name}, {"userPass", "gizli123"}, {"member", "0"}, {"userScore", "0"}}));
        ASSERT_EQ(reply->text(), "1");
        engine::SettingsStore store(data());
        store.setString("scoreToken", reply->header("X-Score-Token"));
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
    return {{"kind", "http"},
            {"phase", "request"},
            {"method", "POST"},
            {"path", "/updateScore.php"},
            {"fields", json::array({json::array({"userName", name}), json::array({"userScore", score})})}};
}
json reply(int status) {
    return {{"kind", "http"}, {"phase", "reply"}, {"method", "POST"}, {"path", "/updateScore.php"}, {"status", status}};
}
json setting(const std::string& key, int value) { return {{"kind", "setting"}, {"key", key}, {"value", value}}; }

// A forged upload as anyone could send it: curl, the child's name, any score, and either no token
// or one made up. The HTTP status, or 0 when curl got no answer.
int curlUpload(const std::string& url, const std::string& name, const std::string& score, const std::string& token) {
    std::string command = "curl -s -o /dev/null -w '%{http_code}' --max-time 30 --data-urlencode 'userName=" + name +
                          "' --data-urlencode 'userScore=" + score + "'";
    if (!token.empty()) command += " --data-urlencode 'token=" + token + "'";
    command += " '" + url + "/updateScore.php'";
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return 0;
    char code[8] = "";
    const std::size_t got = std::fread(code, 1, sizeof code - 1, out);
    ::pclose(out);
    return got == 0 ? 0 : std::atoi(code);
}

// Registered through the menu as a child does it, the best of a level run reaches the board with
// the token the login brought; curl naming the same child gets nowhere.
TEST_F(ScoreUploadProgram, AGameThatRegisteredInTheMenuPutsItsBestOnTheBoardAndAForgeryIsRefused) {
    const std::string menuTrace = dir / "menu.jsonl";
    std::filesystem::create_directories(dir / "home");
    auto menu = e2e::runGame({"--headless", "--frames", "1400", "--input", "content/walkthroughs/menu-register.input",
                              "--server", url(), "--data-dir", data(), "--trace", menuTrace},
                             BILGIYOLU_SOURCE_DIR, {{"HOME", std::string(dir / "home")}});
    ASSERT_EQ(menu.status, 0) << menu.err;
    const std::string token = engine::SettingsStore(data()).getString("scoreToken");
    EXPECT_EQ(engine::SettingsStore(data()).getString("userName"), "Çağla");
    ASSERT_GT(token.size(), 64u) << "no token stored with the name";
    // Like a password, it travels to the service only: the trace's web traffic never shows it.
    for (const auto& line : apptest::readLines(menuTrace)) {
        if (json::parse(line)["kind"] == "http") {
            EXPECT_EQ(line.find(token), std::string::npos) << line;
        }
    }

    {
        engine::SettingsStore store(data());
        store.setInt("score", 0);
        store.setInt("bufferPuan", 75);
    }
    const auto seen = play(url());
    EXPECT_NE(std::find(seen.begin(), seen.end(), reply(200)), seen.end());
    EXPECT_EQ(boardScore("Çağla"), 75);

    std::string madeUp = token;
    madeUp[0] = madeUp[0] == 'a' ? 'b' : 'a';
    EXPECT_EQ(curlUpload(url(), "Çağla", "999999", ""), 403);
    EXPECT_EQ(curlUpload(url(), "Çağla", "999999", madeUp), 403);
    EXPECT_EQ(boardScore("Çağla"), 75);
    // The game's own token, copied off the device, is the only way in.
    EXPECT_EQ(curlUpload(url(), "Çağla", "80", token), 200);
    EXPECT_EQ(boardScore("Çağla"), 80);
}

TEST_F(ScoreUploadProgram, TheBestOfARunReachesTheBoardAtTheQuit) {
    registerUser("Çağrı");
    {
        engine::SettingsStore store(data());
        store.setString("userName", "Çağrı");
        store.setInt("bufferPuan", 30);
    }
    EXPECT_EQ(play(url()),
              (std::vector<json>{setting("bufferPuan", 0), setting("scoreUploadOwed", 1), setting("score", 30),
                                 upload("Çağrı", "30"), reply(200), setting("scoreUploadOwed", 0)}));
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
