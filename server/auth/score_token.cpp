#include "server/auth/score_token.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

namespace {

constexpr std::size_t hexDigits = 2 * ScoreToken::secretBytes;

std::string describeErrno() { return std::strerror(errno); }

bool writeAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// A new secret goes to a private temporary file first and is linked into place, so a second
// server starting at the same moment either makes the file or reads a complete one.
void createSecret(const std::filesystem::path& file) {
    std::array<unsigned char, ScoreToken::secretBytes> secret{};
    randombytes_buf(secret.data(), secret.size());
    std::string text(hexDigits + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), secret.data(), secret.size());
    sodium_memzero(secret.data(), secret.size());
    text.back() = '\n';

    std::string temporary = (file.parent_path() / (file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());  // mode 0600
    if (fd < 0) throw SecretFileError("cannot write the token secret beside " + file.string() + ": " + describeErrno());
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    sodium_memzero(text.data(), text.size());
    ::close(fd);
    const bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (!written) throw SecretFileError("cannot write the token secret " + file.string());
    if (!linked && linkError != EEXIST) {
        throw SecretFileError("cannot write the token secret " + file.string() + ": " + std::strerror(linkError));
    }
}

}  // namespace

ScoreToken ScoreToken::fromFile(const std::filesystem::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        createSecret(file);
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) throw SecretFileError("cannot read the token secret " + file.string() + ": " + describeErrno());
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw SecretFileError("the token secret " + file.string() + " is not a file");
    }
    if ((status.st_mode & 077) != 0) {
        ::close(fd);
        throw SecretFileError("the token secret " + file.string() + " may be read by others (chmod 600 it)");
    }
    char text[hexDigits + 2] = {};
    ssize_t got = 0;
    for (ssize_t step = 1; step > 0 && got < static_cast<ssize_t>(sizeof text);) {
        step = ::read(fd, text + got, sizeof text - static_cast<std::size_t>(got));
        if (step > 0) got += step;
    }
    ::close(fd);
    std::size_t length = static_cast<std::size_t>(got);
    if (length == hexDigits + 1 && text[hexDigits] == '\n') --length;
    std::array<unsigned char, secretBytes> secret{};
    std::size_t decoded = 0;
    const char* end = nullptr;
    const bool valid = length == hexDigits &&
                       sodium_hex2bin(secret.data(), secret.size(), text, length, nullptr, &decoded, &end) == 0 &&
                       decoded == secretBytes && end == text + hexDigits;
    sodium_memzero(text, sizeof text);
    if (!valid) throw SecretFileError("the token secret " + file.string() + " is not 64 hex digits");
    ScoreToken token(secret);
    sodium_memzero(secret.data(), secret.size());
    return token;
}

ScoreToken::ScoreToken(const std::array<unsigned char, secretBytes>& secret) : key(secret) {}

ScoreToken::~ScoreToken() { sodium_memzero(key.data(), key.size()); }

std::string ScoreToken::issue(std::string_view userName) const {
    unsigned char mac[crypto_auth_BYTES];
    crypto_auth(mac, reinterpret_cast<const unsigned char*>(userName.data()), userName.size(), key.data());
    std::string hex(2 * crypto_auth_BYTES + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), mac, sizeof mac);
    hex.pop_back();
    return hex;
}

bool ScoreToken::verify(std::string_view userName, std::string_view token) const {
    unsigned char mac[crypto_auth_BYTES];
    std::size_t decoded = 0;
    const char* end = nullptr;
    if (token.size() != 2 * crypto_auth_BYTES ||
        sodium_hex2bin(mac, sizeof mac, token.data(), token.size(), nullptr, &decoded, &end) != 0 ||
        decoded != sizeof mac || end != token.data() + token.size()) {
        return false;
    }
    return crypto_auth_verify(mac, reinterpret_cast<const unsigned char*>(userName.data()), userName.size(),
                              key.data()) == 0;
}

}  // namespace server
