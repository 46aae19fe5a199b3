#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Requests as the game sends them, against a server on 127.0.0.1. Like the game, the probes keep
// the score token of each name registered or logged in, and send it with that name's uploads;
// all probes of a test program share what they keep, as servers on one store share its secret.
class HttpProbe {
public:
    struct Reply {
        int status = -1;  // -1: no reply at all
        std::string body;
        std::string token;  // the X-Score-Token header, "" when there was none
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    explicit HttpProbe(int port) : port(port), tokens(sharedTokens()) {}

    // Percent-encodes everything but unreserved characters, like a browser form post.
    static std::string encode(const Fields& fields);

    Reply postForm(const std::string& path, const Fields& fields) const;
    Reply post(const std::string& path, const std::string& body,
               const std::string& contentType = "application/x-www-form-urlencoded") const;
    Reply get(const std::string& path) const;

    // The game's own calls.
    Reply registerUser(const std::string& name, const std::string& password) const;
    Reply login(const std::string& name, const std::string& password) const;
    // As the game logs in again: with the token it holds for the name, if any.
    Reply loginFromDevice(const std::string& name, const std::string& password) const;
    Reply uploadScore(const std::string& name, const std::string& score) const;
    // With the token given, or without the field at all.
    Reply uploadScore(const std::string& name, const std::string& score, const std::optional<std::string>& token) const;

    // The token this probe last got for the name, "" when none.
    std::string tokenOf(const std::string& name) const;

private:
    struct Tokens {
        std::mutex mutex;
        std::map<std::string, std::string> byName;
    };
    static std::shared_ptr<Tokens> sharedTokens();
    Reply remembered(const std::string& name, Reply reply) const;

    int port;
    std::shared_ptr<Tokens> tokens;
};
