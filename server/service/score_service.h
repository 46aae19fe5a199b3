#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/http/http_message.h"
#include "server/http/http_router.h"

namespace server {

class HashPool;
class LoginThrottle;
class ScoreToken;
class TrustedProxies;
class UserStore;

// The game's three endpoints: registration and login, score upload, and the score board.
class ScoreService {
public:
    struct Guards {
        const ScoreToken& tokens;
        LoginThrottle& logins;
        // Uploads without a token are stored too (games from before tokens); a wrong one never is.
        bool acceptUntokenedScores = false;
        // Who the client is behind a balancer; nullptr: the connection's peer.
        const TrustedProxies* proxies = nullptr;
    };

    ScoreService(UserStore& store, HashPool& hashPool, int boardSize, const Guards& guards);

    void install(HttpRouter& router);

private:
    void setUserName(const HttpRequest& req, HttpResponse& res);
    // member=1: "2" with a new token, "3" for a wrong password or an unknown name alike.
    void logIn(const HttpRequest& req, const std::string& name, const std::string& password, const std::string* token,
               bool endOtherTokens, HttpResponse& res);
    struct Upload {
        std::string name;
        std::int32_t score;
        std::int64_t tokenIssued;
    };
    // The upload to store, or nothing with the answer (a refusal, or the empty name's 200) in res.
    std::optional<Upload> checkUpload(const HttpRequest& req, HttpResponse& res) const;
    void updateScore(const HttpRequest& req, HttpResponse& res);
    // From the io thread: the write goes to the store's writer thread, whose commit finishes it.
    HttpRouter::Quick updateScoreLater(const HttpRequest& req, HttpResponse& res, const HttpRouter::Finish& finish);
    void getScore(HttpResponse& res);
    // The board without blocking, from the io thread; false when only getScore will do.
    bool getCachedScore(HttpResponse& res);

    UserStore& store;
    HashPool& hashPool;
    int boardSize;
    Guards guards;
    // What an unknown name's password is checked against, so that it costs the same time as a
    // known name's wrong one and the reply's time does not tell which names exist.
    std::string dummyHash;
};

}  // namespace server
