// The score token: its secret file and what it proves.

#include "server/auth/score_token.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/auth/password_hasher.h"
#include "temp_folder.h"

using namespace server;

namespace {

namespace fs = std::filesystem;

// Checks score tokens from two sides: the secret file that ScoreToken::fromFile makes or reads,
// and which tokens verify accepts. The tests on this fixture start in a temporary folder of their
// own, and either let fromFile create the file or plant one with write and read the refusal
// through message. The later tests skip the file and build ScoreToken from secret bytes, which
// lets them change the secret and drive the clock. Both groups need PasswordHasher::initialise to
// succeed first.
class TokenSecret : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(PasswordHasher::initialise()); }
    void write(const std::string& text, fs::perms mode = fs::perms::owner_read | fs::perms::owner_write) {
        // The unnamed stream is closed at the end of this statement, so the text is on file before
        // the mode below can take write access away.
        std::ofstream(file) << text;
        fs::permissions(file, mode);
    }
    // An accepted file gives "", and an exception of another type passes through and fails the
    // test.
    std::string message() {
        try {
            ScoreToken::fromFile(file);
        } catch (const SecretFileError& e) {
            return e.what();
        }
        return "";
    }

    TempFolder folder;
    // Built from folder, so it must stay declared after it.
    fs::path file = folder.path() / "score-token.key";
};

TEST_F(TokenSecret, IsMadeOnceReadableByTheOwnerOnlyAndKeptAcrossStarts) {
    const ScoreToken first = ScoreToken::fromFile(file);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::file_size(file), 65u);  // 64 hex digits and a line end
    // The second fromFile acts as a restart: it can verify the first object's token only if it
    // read the same secret back.
    EXPECT_TRUE(ScoreToken::fromFile(file).verify("ali", first.issue("ali")));
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder.path()), {}), std::vector<fs::path>{file})
        << "no temporary file left";
}

TEST_F(TokenSecret, ServersStartingTogetherAgreeOnOneSecret) {
    std::vector<std::optional<std::string>> tokens(8);
    std::vector<std::thread> servers;
    // Capturing token by reference binds to the vector element, so each thread fills its own slot
    // and needs no lock.
    for (auto& token : tokens) servers.emplace_back([&] { token = ScoreToken::fromFile(file).issue("ali"); });
    for (auto& server : servers) server.join();
    const ScoreToken agreed = ScoreToken::fromFile(file);
    for (const auto& token : tokens) EXPECT_TRUE(agreed.verify("ali", token.value_or(""))) << token.value_or("");
}

TEST_F(TokenSecret, AFileOthersMayReadOrThatHoldsNoSecretIsRefused) {
    const std::string secret(64, 'a');
    // The mode rows hold a good secret, so only the permission bit can refuse them. In the others
    // the mode is fine and the text is at fault: 0, 63 or 65 digits, a g among 64 characters, or
    // two line ends.
    const struct {
        std::string text;
        fs::perms mode;
        const char* says;
    } refused[] = {
        {secret, fs::perms::owner_read | fs::perms::group_read, "may be read by others"},
        {secret, fs::perms::owner_read | fs::perms::others_read, "may be read by others"},
        {"", fs::perms::owner_read, "is not 64 hex digits"},
        {secret.substr(1), fs::perms::owner_read, "is not 64 hex digits"},
        {secret + "a", fs::perms::owner_read, "is not 64 hex digits"},
        {std::string(63, 'a') + "g", fs::perms::owner_read, "is not 64 hex digits"},
        {secret + "\n\n", fs::perms::owner_read, "is not 64 hex digits"},
    };
    for (const auto& c : refused) {
        // The row before left a file without write permission, which could keep write from
        // replacing its text.
        fs::remove(file);
        write(c.text, c.mode);
        EXPECT_NE(message().find(c.says), std::string::npos) << c.text << ": " << message();
    }
    fs::remove(file);
    write(secret + "\n", fs::perms::owner_read);
    EXPECT_EQ(message(), "");
}

TEST(ScoreTokenCheck, HoldsOnlyForItsNameUnderItsSecret) {
    ASSERT_TRUE(PasswordHasher::initialise());
    std::array<unsigned char, ScoreToken::secretBytes> secret{};
    secret[0] = 1;
    const ScoreToken tokens(secret);
    secret[0] = 2;
    const ScoreToken rotated(secret);
    const std::string ali = tokens.issue("Çağrı");
    EXPECT_TRUE(tokens.verify("Çağrı", ali));
    const std::string mac = ali.substr(ali.find('.') + 1);
    // The time moved to a later one under the same MAC, and a token of the old, timeless kind.
    const std::string later = std::to_string(std::stoll(ali.substr(0, ali.find('.'))) + 1) + "." + mac;
    for (const std::string& forged : {std::string(), ali.substr(0, ali.size() - 1), ali + "0", std::string(64, '0'),
                                      tokens.issue("Cagri"), std::string(64, 'x'), later, mac, "." + mac}) {
        EXPECT_FALSE(tokens.verify("Çağrı", forged)) << forged;
    }
    // One trailing space makes it another name, so names are not trimmed before the check.
    EXPECT_FALSE(tokens.verify("Çağrı ", ali));
    EXPECT_FALSE(rotated.verify("Çağrı", ali));
    EXPECT_TRUE(rotated.verify("Çağrı", rotated.issue("Çağrı")));
}

// A token left on a school's shared computer uploads for its name only until it is old.
TEST(ScoreTokenCheck, ExpiresAfterItsMaximumAge) {
    ASSERT_TRUE(PasswordHasher::initialise());
    using namespace std::chrono_literals;
    auto now = ScoreToken::Clock::now();
    // The clock reads now by reference, so assigning to now moves the time this object sees.
    const ScoreToken tokens(std::array<unsigned char, ScoreToken::secretBytes>{}, 180 * 24h, [&now] { return now; });
    const std::string issued = tokens.issue("ali");
    struct Case {
        std::chrono::seconds later;
        bool holds;
    };
    const auto start = now;
    // The cases sit one second either side of 180 days. The negative ones put the clock behind the
    // time of issue: 4 minutes is tolerated, 6 is not.
    for (const Case& c : {Case{0s, true}, Case{179 * 24h, true}, Case{180 * 24h - 1s, true},
                          Case{180 * 24h + 1s, false}, Case{-4min, true}, Case{-6min, false}}) {
        now = start + c.later;
        EXPECT_EQ(tokens.verify("ali", issued), c.holds) << c.later.count() << " s after it was issued";
    }
    // A login renews it.
    now = start + 200 * 24h;
    // At day 200 the first token is past its 180 days, but one issued now starts from age zero.
    EXPECT_TRUE(tokens.verify("ali", tokens.issue("ali")));
}

}  // namespace
