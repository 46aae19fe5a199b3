#pragma once

#include <httplib.h>

#include <string>

class HashPool;
class UserStore;

// The game's three endpoints: registration and login, score upload, and the score board.
class ScoreService {
public:
    ScoreService(UserStore& store, HashPool& hashPool, int boardSize);

    void install(httplib::Server& server);

private:
    void setUserName(const std::string& body, httplib::Response& res);
    void updateScore(const std::string& body, httplib::Response& res);
    void getScore(httplib::Response& res);

    UserStore& store;
    HashPool& hashPool;
    int boardSize;
};
