#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

// argon2id through libsodium at its interactive limits (about 64 MiB and tens of milliseconds
// a call): run it on the HashPool, never on a request thread directly.
class PasswordHasher {
public:
    // Once per process, before any other call.
    static bool initialise();
    // The encoded hash (algorithm, parameters, salt and digest); nullopt when memory ran out.
    static std::optional<std::string> hash(std::string_view password);
    static bool verify(const std::string& storedHash, std::string_view password);
    // Passwords checked against a hash by this process so far.
    static std::uint64_t verifications();
};

}  // namespace server
