/*
 * Issues and checks upload tokens that bind a time to a user name with a keyed MAC. fromFile()
 * loads the secret, creating it first if the file is absent, and builds the object that holds the
 * key. issue() and issuedAt() both go through mac(), so a token holds only if the same time text
 * and name give the same digest under the same key.
 */
#include "server/auth/score_token.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace server {

namespace {

// Two digits per byte: a 32-byte secret takes 64.
constexpr std::size_t hexDigits = 2 * ScoreToken::secretBytes;

std::string describeErrno() { return std::strerror(errno); }

// write() may take only part of the text or be interrupted by a signal, so it goes on from what
// was already written.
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
    // The extra byte takes the terminating zero that sodium_bin2hex writes; the newline then
    // replaces it.
    std::string text(hexDigits + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), secret.data(), secret.size());
    sodium_memzero(secret.data(), secret.size());
    text.back() = '\n';

    // In the same folder, because a hard link cannot cross file systems.
    std::string temporary = (file.parent_path() / (file.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());  // mode 0600
    if (fd < 0) throw SecretFileError("cannot write the token secret beside " + file.string() + ": " + describeErrno());
    // Synced before linking, so the final name does not appear ahead of its contents.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    sodium_memzero(text.data(), text.size());
    ::close(fd);
    // Unlike a rename, link() fails when the name exists, so it cannot replace a secret another
    // server has just put there.
    const bool linked = written && ::link(temporary.c_str(), file.c_str()) == 0;
    // Saved now, as unlink() may overwrite errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (!written) throw SecretFileError("cannot write the token secret " + file.string());
    // EEXIST means another server won the race; fromFile() then opens that server's file.
    if (!linked && linkError != EEXIST) {
        throw SecretFileError("cannot write the token secret " + file.string() + ": " + std::strerror(linkError));
    }
}

}  // namespace

ScoreToken ScoreToken::fromFile(const std::filesystem::path& file, std::chrono::seconds maxAge, Now clock) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        createSecret(file);
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    }
    if (fd < 0) throw SecretFileError("cannot read the token secret " + file.string() + ": " + describeErrno());
    struct stat status {};
    // Checked on the open descriptor, so the file examined is the very one read below.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw SecretFileError("the token secret " + file.string() + " is not a file");
    }
    // Any group or other permission bit refuses the file: 0640 leaves 040, while 0600 leaves 0.
    if ((status.st_mode & 077) != 0) {
        ::close(fd);
        throw SecretFileError("the token secret " + file.string() + " may be read by others (chmod 600 it)");
    }
    // One byte more than the digits and a newline need, so an overlong file shows as 66 bytes and
    // fails the length check instead of being cut to fit.
    char text[hexDigits + 2] = {};
    ssize_t got = 0;
    for (ssize_t step = 1; step > 0 && got < static_cast<ssize_t>(sizeof text);) {
        step = ::read(fd, text + got, sizeof text - static_cast<std::size_t>(got));
        if (step > 0) got += step;
    }
    ::close(fd);
    std::size_t length = static_cast<std::size_t>(got);
    // The final newline is optional: 65 bytes ending in one count as 64.
    if (length == hexDigits + 1 && text[hexDigits] == '\n') --length;
    std::array<unsigned char, secretBytes> secret{};
    std::size_t decoded = 0;
    const char* end = nullptr;
    // The end pointer must reach the last digit, as decoding stops at the first character that is
    // not hex.
    const bool valid = length == hexDigits &&
                       sodium_hex2bin(secret.data(), secret.size(), text, length, nullptr, &decoded, &end) == 0 &&
                       decoded == secretBytes && end == text + hexDigits;
    sodium_memzero(text, sizeof text);
    if (!valid) throw SecretFileError("the token secret " + file.string() + " is not 64 hex digits");
    ScoreToken token(secret, maxAge, std::move(clock));
    sodium_memzero(secret.data(), secret.size());
    return token;
}

ScoreToken::ScoreToken(const std::array<unsigned char, secretBytes>& secret, std::chrono::seconds age, Now clock)
    : key(secret), maxAge(age), now(std::move(clock)) {}

ScoreToken::~ScoreToken() { sodium_memzero(key.data(), key.size()); }

std::string ScoreToken::mac(std::string_view issued, std::string_view userName) const {
    // The time's digits end at the dot, so no other time and name read as the same message.
    std::string message = std::string(issued) + ".";
    message.append(userName);
    unsigned char digest[crypto_auth_BYTES];
    crypto_auth(digest, reinterpret_cast<const unsigned char*>(message.data()), message.size(), key.data());
    std::string hex(2 * crypto_auth_BYTES + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
    hex.pop_back();
    return hex;
}

std::string ScoreToken::issue(std::string_view userName) const {
    // Milliseconds: a login that ends the name's older tokens must not spare one issued just before.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count();
    const std::string issued = std::to_string(milliseconds);
    return issued + "." + mac(issued, userName);
}

std::optional<std::int64_t> ScoreToken::issuedAt(std::string_view userName, std::string_view token) const {
    const std::size_t dot = token.find('.');
    // Refusing a dot at position 0 also ensures that issued.front() below has a character to read.
    if (dot == std::string_view::npos || dot == 0 || dot > 15) return std::nullopt;
    const std::string_view issued = token.substr(0, dot);
    long long milliseconds = 0;
    const auto [end, error] = std::from_chars(issued.data(), issued.data() + issued.size(), milliseconds);
    // The whole text must be a number without a leading zero, so neither 12x nor 012 passes for
    // 12.
    if (error != std::errc{} || end != issued.data() + issued.size() || issued.front() == '0') return std::nullopt;
    const auto at = Clock::time_point(std::chrono::milliseconds(milliseconds));
    const auto current = now();
    // A little of the future is let in, as servers' clocks differ by a little.
    if (current - at > maxAge || at - current > std::chrono::minutes(5)) return std::nullopt;
    const std::string_view given = token.substr(dot + 1);
    // Computed over the time text as received, so changing a digit of it changes the expected
    // digest.
    const std::string expected = mac(issued, userName);
    // Lengths are compared first because sodium_memcmp reads the same number of bytes from both
    // sides.
    if (given.size() != expected.size() || sodium_memcmp(given.data(), expected.data(), given.size()) != 0)
        return std::nullopt;
    return milliseconds;
}

}  // namespace server
