#pragma once

#include <sodium.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

// What proves that a score upload comes from a game that logged in as the name it uploads for:
// an HMAC of the user name under a secret that only the servers know. The game gets it with a
// successful registration or login and sends it with every upload; no store is needed to check
// it, so any number of server processes that share the secret file accept each other's tokens.
// Replacing the secret file (and restarting) expires every token issued before: each game then
// needs one new login.
class ScoreToken {
public:
    static constexpr std::size_t secretBytes = crypto_auth_KEYBYTES;
    // The reply header that carries the token.
    static constexpr const char* header = "X-Score-Token";

    // Reads the secret from the file (64 hex digits), or puts a new random one there, readable by
    // the owner only, when the file does not exist. A file that others may read, or that holds
    // anything else, is refused: the server must not run on a secret that may be known.
    static ScoreToken fromFile(const std::filesystem::path& file);

    explicit ScoreToken(const std::array<unsigned char, secretBytes>& secret);
    ~ScoreToken();
    ScoreToken(const ScoreToken&) = default;
    ScoreToken& operator=(const ScoreToken&) = default;

    // 64 lower-case hex digits.
    std::string issue(std::string_view userName) const;
    // In constant time as far as the secret goes: a wrong token teaches nothing about the right one.
    bool verify(std::string_view userName, std::string_view token) const;

private:
    std::array<unsigned char, secretBytes> key;
};

class SecretFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace server
