// The lockout of password guessing, on a clock the test moves by hand.

#include "server/login_throttle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class Lockout : public testing::Test {
protected:
    LoginThrottle throttle(LoginThrottle::Limits limits = {}) {
        return LoginThrottle(limits, [this] { return now; });
    }
    // One finished login: true when it was checked, false when refused unchecked.
    static bool wrong(LoginThrottle& logins, const std::string& name, const std::string& address = "10.0.0.1") {
        auto attempt = logins.attempt(name, address);
        if (attempt.refused()) return false;
        attempt.failed();
        return true;
    }
    static bool right(LoginThrottle& logins, const std::string& name, const std::string& address = "10.0.0.1") {
        auto attempt = logins.attempt(name, address);
        if (attempt.refused()) return false;
        attempt.succeeded();
        return true;
    }

    LoginThrottle::Clock::time_point now{};
};

TEST_F(Lockout, FiveWrongWithinTheWindowLockTheNameUntilTheFirstOfThemIsOld) {
    auto logins = throttle();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(wrong(logins, "ali")) << i;
        now += 60s;
    }
    // Minute 5: locked, even for the right password, and a refusal does not stretch the lock.
    EXPECT_FALSE(right(logins, "ali"));
    now += 299s;  // 9:59 after the first failure
    EXPECT_FALSE(right(logins, "ali"));
    EXPECT_TRUE(right(logins, "veli")) << "another name is free";
    now += 1s;  // the first failure is ten minutes old
    // One more guess is let through, and only one: four failures still count.
    EXPECT_TRUE(wrong(logins, "ali"));
    EXPECT_FALSE(right(logins, "ali"));
    now += 60s;
    EXPECT_TRUE(right(logins, "ali"));
}

TEST_F(Lockout, ASuccessForgivesTheNameButNotTheAddress) {
    auto logins = throttle({5, 6, 600s});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(wrong(logins, "ali"));
    ASSERT_TRUE(right(logins, "ali"));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(wrong(logins, "ali"));
    // Name: two failures since the success. Address: six in the window.
    EXPECT_FALSE(right(logins, "ali"));
    EXPECT_FALSE(right(logins, "veli"));
    EXPECT_TRUE(right(logins, "veli", "10.0.0.2"));
}

TEST_F(Lockout, GuessesSentAtOnceCannotAllSlipInButAClassCanLogInTogether) {
    auto logins = throttle();
    ASSERT_TRUE(wrong(logins, "ali"));
    std::vector<LoginThrottle::Attempt> guesses;
    for (int i = 0; i < 4; ++i) guesses.push_back(logins.attempt("ali", "10.0.0.1"));
    for (const auto& guess : guesses) EXPECT_FALSE(guess.refused());
    EXPECT_TRUE(logins.attempt("ali", "10.0.0.1").refused()) << "one failure and four checks under way";
    // Thirty children behind one address, on one shared class name, at the same moment.
    std::vector<LoginThrottle::Attempt> children;
    for (int i = 0; i < 30; ++i) children.push_back(logins.attempt("5-A", "10.0.0.1"));
    for (const auto& child : children) EXPECT_FALSE(child.refused());
    for (auto& child : children) child.succeeded();
    // Attempts that were never checked (the hashing pool was full) count for nothing.
    guesses.clear();
    EXPECT_TRUE(right(logins, "ali"));
}

TEST_F(Lockout, TheLimitsAreFlagsAndZeroTurnsOneOff) {
    auto byAddress = throttle({0, 2, 60s});
    for (const char* name : {"a", "b"}) ASSERT_TRUE(wrong(byAddress, name));
    EXPECT_FALSE(right(byAddress, "c"));
    EXPECT_TRUE(right(byAddress, "c", "10.0.0.9"));
    auto byName = throttle({2, 0, 60s});
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(wrong(byName, "guess" + std::to_string(i)));
    EXPECT_TRUE(right(byName, "c"));
}

TEST_F(Lockout, MemoryIsBoundedAndAnAttemptUnderWayIsNeverForgotten) {
    LoginThrottle::Limits limits;
    limits.perName = 2;
    limits.perAddress = 0;
    limits.maxKeys = 100;
    auto logins = throttle(limits);
    ASSERT_TRUE(wrong(logins, "ali"));
    auto second = logins.attempt("ali", "10.0.0.1");
    // A flood of other names while ali's second check runs.
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(wrong(logins, "flood" + std::to_string(i)));
    EXPECT_TRUE(logins.attempt("ali", "10.0.0.1").refused());
    second.failed();
    EXPECT_TRUE(logins.attempt("ali", "10.0.0.1").refused()) << "ali's failures were forgotten";
}

TEST(LockoutAddress, OneClientsAddressesShareAKey) {
    struct Case {
        const char* address;
        const char* key;
    };
    for (const Case& c : {Case{"192.0.2.7", "192.0.2.7"}, Case{"::ffff:192.0.2.7", "192.0.2.7"},
                          Case{"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
                          Case{"2001:db8:1:2:ffff::1", "2001:db8:1:2::/64"}, Case{"::1", "::/64"}}) {
        EXPECT_EQ(LoginThrottle::addressKey(c.address), c.key) << c.address;
    }
}

}  // namespace
