#pragma once
// Game tests of the web clients: the real bilgiyolu-server on a loopback port with a database of
// its own, a scripted loopback server whose answer the test sets, and a port where nobody
// listens. Every request the game sends is recorded. The game never reaches the default address
// (a ./run server of the same machine may be listening there): it starts pointed at a dead port.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/http_client.h"
#include "game_test.h"
#include "server/server_process.h"
#include "support/closed_port.h"

namespace webtest {

using testsupport::closedPort;
std::string localUrl(int port);

// The real web service, with a fresh database in a folder of its own.
class RealServer {
public:
    RealServer();
    ~RealServer();
    std::string url() const { return localUrl(process_->port()); }
    // Registers the user and returns the service's answer ("1" when it was made); the score token
    // it gave is kept for tokenOf() and setScore().
    std::string registerUser(const std::string& name, const std::string& password);
    std::string tokenOf(const std::string& name) const;
    // Posts the score to /updateScore.php with the name's token, as the game's upload does.
    void setScore(const std::string& name, int score) const;
    // The user's score on /getScore.php, or -1 when the board does not list the user.
    int boardScore(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::unique_ptr<ServerProcess> process_;
    std::map<std::string, std::string> tokens_;
};

// Answers /updateScore.php with the status the test sets, and keeps the bodies it was sent;
// answers /setUserName.php and /getScore.php with the reply the test scripts, after its delay.
class ScriptedServer {
public:
    struct Reply {
        std::string body;
        int delayMs = 0;
        int status = 200;
        // Kept back until release(): a reply as late as the test wants, in frames of its own.
        bool held = false;
        // Sent as the X-Score-Token header when not empty.
        std::string token;
    };

    ScriptedServer();
    ~ScriptedServer();
    std::string url() const { return localUrl(port_); }
    void answerWith(int status) { status_ = status; }
    void script(const std::string& path, Reply reply);
    // Lets every held reply, and those still to come, go out.
    void release();
    std::vector<std::string> bodies();
    // The bodies posted to `path` as the server received them, secret fields included.
    std::vector<std::string> bodies(const std::string& path);

private:
    httplib::Server server_;
    int port_ = 0;
    std::atomic<int> status_{200};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::map<std::string, Reply> scripted_;
    std::condition_variable releasedChanged_;
    bool released_ = false;
    std::map<std::string, std::vector<std::string>> posted_;
};

}  // namespace webtest

class WebGameTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The base address the game's clients are made with from the next scene load on.
    void useServer(const std::string& url);
    // Frames until every request is answered and the routines waiting for it have seen it.
    void settle();
    // The forms posted to /updateScore.php since the test began, as "userName=...&userScore=...".
    std::vector<std::string> uploads() const;
    // The forms traced as sent to `path` (secret fields already taken out by the client).
    std::vector<std::string> traced(const std::string& path) const;
    int storedInt(const char* key) const;
    void store(const char* key, int value);
    void store(const char* key, const std::string& value);

private:
    std::vector<engine::HttpEvent> requests_;
    int httpListener_ = 0;
};
