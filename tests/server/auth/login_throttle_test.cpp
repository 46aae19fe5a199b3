// The lockout of password guessing, on each store, on a clock the test moves by hand.

#include "server/auth/login_throttle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/store/database.h"
#include "server/store/pg_connection.h"
#include "server/store/statement.h"
#include "server/store/user_store.h"
#include "test_store.h"

using namespace server;

namespace {

using namespace std::chrono_literals;

class Lockout : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_POSTGRES(GetParam());
        where = std::make_unique<TestStore>(GetParam());
        store = UserStore::open(where->address());
    }

    LoginThrottle throttle(LoginThrottle::Limits limits = {}) { return throttle(limits, *store); }
    LoginThrottle throttle(LoginThrottle::Limits limits, UserStore& on) {
        return LoginThrottle(limits, on, [this] { return now; });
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

    // Rows of the failure table, read past the store as an operator would.
    long storedFailures() const {
        if (GetParam() == StoreKind::sqlite) {
            Database db(where->address());
            Statement rows(db, "SELECT count(*) FROM loginFailures");
            rows.step();
            return static_cast<long>(rows.intColumn(0));
        }
        PgConnection db(where->address());
        db.prepare("rows", "SELECT count(*) FROM login_failures");
        return std::stol(std::string(db.run("rows", {}).text(0, 0)));
    }

    std::unique_ptr<TestStore> where;
    std::unique_ptr<UserStore> store;
    LoginThrottle::Clock::time_point now = LoginThrottle::Clock::now();
};

std::string storeTestName(const testing::TestParamInfo<StoreKind>& info) { return storeName(info.param); }

INSTANTIATE_TEST_SUITE_P(Stores, Lockout, testing::Values(StoreKind::sqlite, StoreKind::postgresql), storeTestName);

TEST_P(Lockout, FiveWrongWithinTheWindowLockTheNameUntilTheFirstOfThemIsOld) {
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

// The wait before a login's hash, or -1 ms when it is refused unchecked.
static std::chrono::milliseconds waitOf(LoginThrottle& logins, const std::string& name,
                                        const std::string& address = "10.0.0.1") {
    auto attempt = logins.attempt(name, address);
    return attempt.refused() || attempt.busy() ? -1ms : attempt.delay();
}

TEST_P(Lockout, ASuccessForgivesTheNameAndWhatItCostTheAddressOnly) {
    auto logins = throttle({5, 3, 600s});
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(wrong(logins, "ali"));
    ASSERT_TRUE(right(logins, "ali"));
    now += 10s;
    EXPECT_EQ(waitOf(logins, "veli"), 0ms) << "ali's typos were made good";
    for (const char* name : {"x", "y", "z"}) ASSERT_TRUE(wrong(logins, name));
    now += 10s;
    // Three failures nobody made good: every login from the address waits, none is shut out.
    EXPECT_EQ(waitOf(logins, "veli"), 250ms);
    now += 1s;
    EXPECT_EQ(waitOf(logins, "veli", "10.0.0.2"), 0ms) << "another address";
    ASSERT_TRUE(right(logins, "x"));
    EXPECT_EQ(waitOf(logins, "veli"), 0ms);
}

// 1,000 children behind one address, each typing a wrong password once and then the right one.
TEST_P(Lockout, ASchoolBehindOneAddressIsNeverSlowedByItsTypos) {
    auto logins = throttle();
    for (int child = 0; child < 1000; ++child) {
        const std::string name = "öğrenci" + std::to_string(child);
        ASSERT_TRUE(wrong(logins, name)) << child;
        ASSERT_EQ(waitOf(logins, name), 0ms) << child;
        ASSERT_TRUE(right(logins, name)) << child;
    }
    EXPECT_EQ(storedFailures(), 0);
}

// A guesser trying many names: each further guess waits longer, and waits queue one behind another.
TEST_P(Lockout, ManyNamesFromOneAddressWaitLongerEachUpToBusy) {
    auto logins = throttle();
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(wrong(logins, "ad" + std::to_string(i)));
    std::vector<std::chrono::milliseconds> waits;
    for (int i = 20; i < 25; ++i) {
        waits.push_back(waitOf(logins, "ad" + std::to_string(i)));
        ASSERT_TRUE(wrong(logins, "ad" + std::to_string(i)));
        now += 10s;
    }
    EXPECT_EQ(waits, (std::vector{250ms, 500ms, 750ms, 1000ms, 1250ms}));
    // Sent at once, they queue: past twice the longest wait, busy.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(wrong(logins, "öbür" + std::to_string(i)));
        now += 10s;
    }
    std::vector<LoginThrottle::Attempt> atOnce;
    for (int i = 0; i < 3; ++i) atOnce.push_back(logins.attempt("a" + std::to_string(i), "10.0.0.1"));
    EXPECT_EQ(atOnce[0].delay(), 4000ms);
    EXPECT_EQ(atOnce[1].delay(), 8000ms);
    EXPECT_TRUE(atOnce[2].busy());
}

TEST_P(Lockout, GuessesSentAtOnceCannotAllSlipInButAClassCanLogInTogether) {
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

TEST_P(Lockout, ASuccessForgivesAFailureStoredWhileItWasChecked) {
    auto logins = throttle({2, 0, 600s});
    auto slow = logins.attempt("ali", "10.0.0.1");  // the name had no failure when it began
    ASSERT_TRUE(wrong(logins, "ali"));
    slow.succeeded();
    ASSERT_TRUE(wrong(logins, "ali"));
    EXPECT_TRUE(right(logins, "ali")) << "the failure before the success still counted";
}

TEST_P(Lockout, TheLimitsAreFlagsAndZeroTurnsOneOff) {
    auto byAddress = throttle({0, 2, 60s});
    for (const char* name : {"a", "b"}) ASSERT_TRUE(wrong(byAddress, name));
    EXPECT_GT(waitOf(byAddress, "c"), 0ms);
    EXPECT_EQ(waitOf(byAddress, "c", "10.0.0.9"), 0ms);
    auto byName = throttle({2, 0, 60s});
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(wrong(byName, "guess" + std::to_string(i)));
    EXPECT_EQ(waitOf(byName, "c"), 0ms);
    // Neither kind of a limit that is off is written at all.
    auto off = throttle({0, 0, 60s});
    const long before = storedFailures();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(wrong(off, "ali"));
    EXPECT_EQ(storedFailures(), before);
}

TEST_P(Lockout, AGameWithTheNamesTokenIsCheckedThoughTheNameIsLocked) {
    auto logins = throttle();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(wrong(logins, "ali"));
    EXPECT_TRUE(logins.attempt("ali", "10.0.0.1").refused());
    auto proven = logins.attempt("ali", "10.0.0.1", true);
    EXPECT_FALSE(proven.refused());
    proven.succeeded();
    EXPECT_FALSE(logins.attempt("ali", "10.0.0.1").refused()) << "its success forgave the name";
}

TEST_P(Lockout, ServersOnOneStoreCountEachOthersFailures) {
    const auto other = UserStore::open(where->address());
    auto first = throttle();
    auto second = throttle({}, *other);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(wrong(first, "ali"));
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(wrong(second, "ali"));
    EXPECT_FALSE(right(first, "ali"));
    EXPECT_FALSE(right(second, "ali"));
    now += 600s;
    EXPECT_TRUE(right(second, "ali"));
    // A success through one forgives the name for all.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(wrong(first, "veli"));
    ASSERT_TRUE(right(second, "veli"));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(wrong(first, "veli")) << i;
}

TEST_P(Lockout, FailuresStoredAtOnceByTwoServersAllCount) {
    const auto other = UserStore::open(where->address());
    UserStore* stores[2] = {store.get(), other.get()};
    constexpr int threads = 8;
    constexpr int each = 10;
    const LockoutStore::Keys keys{"ali", 1000, "10.0.0.1", 1000};
    std::vector<std::thread> guessers;
    for (int i = 0; i < threads; ++i) {
        guessers.emplace_back([&, i] {
            for (int n = 0; n < each; ++n) stores[i % 2]->addFailure(keys, now, {now - 600s, 1000000});
        });
    }
    for (auto& guesser : guessers) guesser.join();
    const auto counts = store->recentFailures(keys, now - 600s);
    EXPECT_EQ(counts.name, static_cast<std::size_t>(threads * each));
    EXPECT_EQ(counts.address, static_cast<std::size_t>(threads * each));
}

TEST_P(Lockout, TheStoreHoldsOnlyTheWindowAndAtMostTheNewestFailures) {
    LoginThrottle::Limits limits;
    limits.perName = 2;
    limits.perAddress = 0;
    limits.maxStoredFailures = 100;
    auto logins = throttle(limits);
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(wrong(logins, "old" + std::to_string(i)));
    now += 600s;
    // A flood of names, to four times the cap: the oldest go first.
    for (int i = 0; i < 400; ++i) ASSERT_TRUE(wrong(logins, "flood" + std::to_string(i)));
    EXPECT_LE(storedFailures(), 101);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(wrong(logins, "ali"));
    EXPECT_FALSE(right(logins, "ali")) << "the newest failures are kept";
    // Once the window has passed, the writes that follow take the old rows with them.
    now += 600s;
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(wrong(logins, "new" + std::to_string(i)));
    EXPECT_EQ(storedFailures(), 20);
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
