// A school behind one address, against the real server: its children's typos shut nobody out,
// a guesser from the same address is slowed down and gets nothing.

#include <gtest/gtest.h>
#include <sodium.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "http_probe.h"
#include "server/auth/password_hasher.h"
#include "server/store/user_store.h"
#include "server_process.h"
#include "test_store.h"

using namespace server;

namespace {

constexpr int children = 1000;

std::string childName(int child) { return "öğrenci " + std::to_string(child); }

class SchoolBehindOneAddress : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        SKIP_WITHOUT_POSTGRES(GetParam());
        ASSERT_TRUE(PasswordHasher::initialise());
        where = std::make_unique<TestStore>(GetParam());
        // The passwords are stored at argon2id's least cost, which verifying reads from the hash:
        // a thousand logins then cost no more than the test's budget.
        char cheap[crypto_pwhash_STRBYTES];
        ASSERT_EQ(crypto_pwhash_str_alg(cheap, "doğru", std::strlen("doğru"), crypto_pwhash_OPSLIMIT_MIN,
                                        crypto_pwhash_MEMLIMIT_MIN, crypto_pwhash_ALG_ARGON2ID13),
                  0);
        const auto store = UserStore::open(where->address());
        for (int child = 0; child < children; ++child) {
            ASSERT_EQ(store->addUser(childName(child), cheap), UserStore::Registration::added);
        }
        server = std::make_unique<ServerProcess>(where->address());
        probe = std::make_unique<HttpProbe>(server->port());
    }

    std::size_t users() const {
        return nlohmann::json::parse(*UserStore::open(where->address())->boardJson(100000)).size();
    }

    std::unique_ptr<TestStore> where;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<HttpProbe> probe;
};

INSTANTIATE_TEST_SUITE_P(Stores, SchoolBehindOneAddress, testing::Values(StoreKind::sqlite, StoreKind::postgresql),
                         [](const testing::TestParamInfo<StoreKind>& info) { return storeName(info.param); });

TEST_P(SchoolBehindOneAddress, EveryChildGetsInAndAGuesserIsSlowedAndGetsNothing) {
    // Classes log in together: eight at a time, each child one typo and then the right password.
    std::atomic<int> next{0};
    std::atomic<int> typosRefused{0};
    std::atomic<int> inside{0};
    std::vector<std::thread> classes;
    for (int i = 0; i < 8; ++i) {
        classes.emplace_back([&] {
            for (int child; (child = next++) < children;) {
                if (probe->login(childName(child), "dogru").body == "3") ++typosRefused;
                const auto reply = probe->login(childName(child), "doğru");
                if (reply.body == "2" && !reply.token.empty()) ++inside;
            }
        });
    }
    for (auto& group : classes) group.join();
    EXPECT_EQ(typosRefused, children);
    EXPECT_EQ(inside, children);
    EXPECT_EQ(server->logText().find("slowed"), std::string::npos) << "nobody was slowed by the typos";

    // A guesser from the same address tries names one after another.
    const std::size_t before = users();
    int answered = 0;
    for (int i = 0; i < 26; ++i) {
        const auto reply = probe->login("tahmin " + std::to_string(i), "123456");
        EXPECT_TRUE(reply.body == "3" || reply.status == 503) << reply.status << " " << reply.body;
        EXPECT_EQ(reply.token, "");
        if (reply.status == 200) ++answered;
    }
    EXPECT_GT(answered, 0);
    EXPECT_NE(server->logText().find("logins from 127.0.0.1 slowed"), std::string::npos) << server->logText();
    EXPECT_EQ(users(), before) << "the guesses stored no user";
    // The school is slowed too while the guesses count, but not shut out.
    EXPECT_EQ(probe->login(childName(7), "doğru").body, "2");
}

}  // namespace
