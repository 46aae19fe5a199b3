#pragma once

#include <sodium.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

// What proves that a score upload comes from a game that logged in as the name it uploads for:
// the time it was issued and an HMAC of that time and the user name under a secret that only
// the servers know. It lasts maxAge (a token left on a school's shared computer must not upload
// for that name forever); every login hands out a new one. The game gets it with a
// successful registration or login and sends it with every upload; no store is needed to check
// it, so any number of server processes that share the secret file accept each other's tokens.
// Replacing the secret file (and restarting) expires every token issued before: each game then
// needs one new login.
class ScoreToken {
public:
    static constexpr std::size_t secretBytes = crypto_auth_KEYBYTES;
    // The reply header that carries the token.
    static constexpr const char* header = "X-Score-Token";
    using Clock = std::chrono::system_clock;
    using Now = std::function<Clock::time_point()>;
    static constexpr std::chrono::hours defaultMaxAge{24 * 180};

    // Reads the secret from the file (64 hex digits), or puts a new random one there, readable by
    // the owner only, when the file does not exist. A file that others may read, or that holds
    // anything else, is refused: the server must not run on a secret that may be known.
    static ScoreToken fromFile(const std::filesystem::path& file, std::chrono::seconds maxAge = defaultMaxAge,
                               Now now = Clock::now);

    explicit ScoreToken(const std::array<unsigned char, secretBytes>& secret,
                        std::chrono::seconds maxAge = defaultMaxAge, Now now = Clock::now);
    ~ScoreToken();
    ScoreToken(const ScoreToken&) = default;
    ScoreToken& operator=(const ScoreToken&) = default;

    // The issue time in milliseconds since 1970, a dot, and 64 lower-case hex digits.
    std::string issue(std::string_view userName) const;
    // In constant time as far as the secret goes: a wrong token teaches nothing about the right one.
    // Tokens from before tokens expired (64 hex digits alone) hold no more.
    bool verify(std::string_view userName, std::string_view token) const {
        return issuedAt(userName, token).has_value();
    }
    // When a token that holds was issued (milliseconds since 1970); nothing for one that does not.
    std::optional<std::int64_t> issuedAt(std::string_view userName, std::string_view token) const;

private:
    std::string mac(std::string_view issued, std::string_view userName) const;

    std::array<unsigned char, secretBytes> key;
    std::chrono::seconds maxAge;
    Now now;
};

class SecretFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace server
