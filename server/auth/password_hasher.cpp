/*
 * Wraps libsodium's password-string functions. The string from hash() carries its own salt and
 * parameters, so verify() needs nothing else to recompute it.
 */
#include "server/auth/password_hasher.h"

#include <sodium.h>

#include <atomic>

namespace server {

// sodium_init() returns 1 when already initialised, so a repeated call also succeeds.
bool PasswordHasher::initialise() { return sodium_init() >= 0; }

std::optional<std::string> PasswordHasher::hash(std::string_view password) {
    char encoded[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(encoded, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0) {
        return std::nullopt;
    }
    return std::string(encoded);
}

namespace {
std::atomic<std::uint64_t> verified{0};
}  // namespace

std::uint64_t PasswordHasher::verifications() { return verified.load(); }

bool PasswordHasher::verify(const std::string& storedHash, std::string_view password) {
    // Counted before the check, so wrong passwords count too.
    ++verified;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace server
