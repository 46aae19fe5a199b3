#pragma once

#include <httplib.h>

#include <string>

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

    void install(httplib::Server& server);

private:
    void setUserName(const httplib::Request& req, const std::string& body, httplib::Response& res);
    void updateScore(const std::string& body, httplib::Response& res);
    void getScore(httplib::Response& res);

    UserStore& store;
    HashPool& hashPool;
    int boardSize;
    Guards guards;
};
