#pragma once

#include <string>
#include <utility>
#include <vector>

// Requests as the game sends them, against a server on 127.0.0.1.
class HttpProbe {
public:
    struct Reply {
        int status = -1;  // -1: no reply at all
        std::string body;
    };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    explicit HttpProbe(int port) : port(port) {}

    // Percent-encodes everything but unreserved characters, like a browser form post.
    static std::string encode(const Fields& fields);

    Reply postForm(const std::string& path, const Fields& fields) const;
    Reply post(const std::string& path, const std::string& body,
               const std::string& contentType = "application/x-www-form-urlencoded") const;
    Reply get(const std::string& path) const;

    // The game's own calls.
    Reply registerUser(const std::string& name, const std::string& password) const;
    Reply login(const std::string& name, const std::string& password) const;
    Reply uploadScore(const std::string& name, const std::string& score) const;

private:
    int port;
};
