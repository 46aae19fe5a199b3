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
class UserStore;

// The game's three endpoints: registration and login, score upload, and the score board.
class ScoreService {
public:
    struct Guards {
        const ScoreToken& tokens;
        LoginThrottle& logins;
        // Uploads without a token are stored too (games from before tokens); a wrong one never is.
        bool acceptUntokenedScores = false;
    };

    ScoreService(UserStore& store, HashPool& hashPool, int boardSize, const Guards& guards);

    void install(HttpRouter& router);

private:
    void setUserName(const HttpRequest& req, HttpResponse& res);
    struct Upload {
        std::string name;
        std::int32_t score;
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
};

}  // namespace server
