#pragma once

#include <string>

#include "server/http_message.h"

class HashPool;
class HttpRouter;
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
    void updateScore(const HttpRequest& req, HttpResponse& res);
    void getScore(HttpResponse& res);
    // The board without blocking, from the io thread; false when only getScore will do.
    bool getCachedScore(HttpResponse& res);

    UserStore& store;
    HashPool& hashPool;
    int boardSize;
    Guards guards;
};
