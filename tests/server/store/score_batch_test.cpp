// Score uploads that arrive together are stored together: the highest of each name counts, a
// failed batch fails every upload in it and nothing else, and nothing queued is lost at shutdown.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "run_together.h"
#include "server/store/score_batcher.h"
#include "server/store/user_store.h"
#include "test_store.h"

using namespace server;

namespace {

using Raise = ScoreBatcher::Raise;

// Counts the callbacks, and the errors among them.
struct Outcomes {
    std::mutex mutex;
    std::condition_variable changed;
    int done = 0;
    int failed = 0;
    int raised = 0;

    ScoreBatcher::Done callback() {
        return [this](std::exception_ptr error, bool rose) {
            std::lock_guard lock(mutex);
            ++done;
            if (error) ++failed;
            if (rose) ++raised;
            changed.notify_all();
        };
    }
    void waitFor(int count) {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return done >= count; }));
    }
};

TEST(ScoreBatcher, RaisesThatArriveDuringAStoreGoIntoTheNextBatchTogether) {
    std::mutex mutex;
    std::condition_variable release;
    bool released = false;
    std::vector<std::size_t> sizes;
    Outcomes outcomes;
    {
        ScoreBatcher batcher(1, 512, [&](const std::vector<Raise>& raises) {
            std::unique_lock lock(mutex);
            sizes.push_back(raises.size());
            release.wait(lock, [&] { return released; });
            return std::vector<bool>(raises.size(), true);
        });
        batcher.submit("first", 1, outcomes.callback());
        // The runner is inside the store with the first one before the rest arrive.
        for (;;) {
            std::lock_guard lock(mutex);
            if (!sizes.empty()) break;
        }
        for (int i = 0; i < 5; ++i) batcher.submit("next" + std::to_string(i), i, outcomes.callback());
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        release.notify_all();
        outcomes.waitFor(6);
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 5}));
    EXPECT_EQ(outcomes.raised, 6);
}

TEST(ScoreBatcher, AFailedBatchFailsEachOfItsRaisesAndTheNextOneIsStored) {
    std::atomic<int> calls{0};
    Outcomes outcomes;
    {
        ScoreBatcher batcher(1, 512, [&](const std::vector<Raise>& raises) {
            if (calls.fetch_add(1) == 0) throw std::runtime_error("store gone");
            return std::vector<bool>(raises.size(), true);
        });
        batcher.submit("lost", 5, [](std::exception_ptr error, bool) {
            EXPECT_TRUE(error);
            throw std::runtime_error("a caller's fault");  // must not take the runner down
        });
        while (calls.load() == 0) std::this_thread::yield();
        batcher.submit("kept", 6, outcomes.callback());
        outcomes.waitFor(1);
    }
    EXPECT_EQ(outcomes.failed, 0);
    EXPECT_EQ(outcomes.raised, 1);
}

TEST(ScoreBatcher, EverythingQueuedIsStoredBeforeItStops) {
    std::atomic<int> stored{0};
    Outcomes outcomes;
    {
        ScoreBatcher batcher(2, 7, [&](const std::vector<Raise>& raises) {
            EXPECT_LE(raises.size(), 7u);
            stored += static_cast<int>(raises.size());
            return std::vector<bool>(raises.size(), false);
        });
        for (int i = 0; i < 1000; ++i) batcher.submit("n", i, outcomes.callback());
    }
    EXPECT_EQ(stored.load(), 1000);
    EXPECT_EQ(outcomes.done, 1000);
}

class BatchedRaises : public testing::TestWithParam<StoreKind> {};

// Each name's score on the store's board.
std::map<std::string, std::int32_t> scores(UserStore& store) {
    std::map<std::string, std::int32_t> board;
    for (const auto& row : nlohmann::json::parse(*store.boardJson(100)))
        board[row.at("userName").get<std::string>()] = row.at("score").get<std::int32_t>();
    return board;
}

INSTANTIATE_TEST_SUITE_P(Stores, BatchedRaises, testing::Values(StoreKind::sqlite, StoreKind::postgresql),
                         [](const testing::TestParamInfo<StoreKind>& info) { return storeName(info.param); });

TEST_P(BatchedRaises, ManyAtOnceKeepTheHighestOfEachNameAndUnknownNamesChangeNothing) {
    SKIP_WITHOUT_POSTGRES(GetParam());
    const TestStore where(GetParam());
    const auto store = UserStore::open(where.address());
    // Names that would break an SQL string or an array literal if they were pasted into one.
    const std::vector<std::string> names = {"ayşe", R"({"NULL",\})", "' OR 1=1 --", "ömer", "İpek", "a,b"};
    for (const auto& name : names) ASSERT_EQ(store->addUser(name, "hash"), UserStore::Registration::added);

    std::mutex mutex;
    std::map<std::string, std::int32_t> highest;
    for (const auto& name : names) highest[name] = 0;
    Outcomes outcomes;
    constexpr int perThread = 500;
    runTogether(4, [&](int thread) {
        std::mt19937 random(static_cast<unsigned>(thread));
        for (int n = 0; n < perThread; ++n) {
            const auto pick = std::uniform_int_distribution<std::size_t>(0, names.size())(random);
            const std::string name = pick == names.size() ? "nobody" : names[pick];
            const std::int32_t score = std::uniform_int_distribution<std::int32_t>(-5, 100000)(random);
            {
                std::lock_guard lock(mutex);
                if (pick != names.size()) highest[name] = std::max(highest[name], score);
            }
            ASSERT_TRUE(store->raiseScoreLater(name, score, UserStore::anyToken, outcomes.callback()));
        }
    });
    outcomes.waitFor(4 * perThread);
    EXPECT_EQ(outcomes.failed, 0);
    EXPECT_GE(outcomes.raised, static_cast<int>(names.size()));

    EXPECT_EQ(scores(*store), highest);
}

TEST_P(BatchedRaises, TwoServersOnOneStoreNeverWaitForEachOtherInACircle) {
    // Batches of many names through two stores at once all commit: two batches that locked
    // their rows in different orders could each hold a row the other waits for, and PostgreSQL
    // would then fail one of them.
    SKIP_WITHOUT_POSTGRES(GetParam());
    const TestStore where(GetParam());
    const std::unique_ptr<UserStore> stores[2] = {UserStore::open(where.address()), UserStore::open(where.address())};
    std::vector<std::string> names;
    std::map<std::string, std::int32_t> highest;
    for (int i = 0; i < 40; ++i) {
        names.push_back("öğrenci" + std::to_string(i));
        highest[names.back()] = 0;
        ASSERT_EQ(stores[0]->addUser(names.back(), "hash"), UserStore::Registration::added);
    }
    std::mutex mutex;
    Outcomes outcomes;
    constexpr int perThread = 400;
    runTogether(8, [&](int thread) {
        std::mt19937 random(static_cast<unsigned>(thread));
        for (int n = 0; n < perThread; ++n) {
            const std::string& name = names[std::uniform_int_distribution<std::size_t>(0, names.size() - 1)(random)];
            const std::int32_t score = std::uniform_int_distribution<std::int32_t>(0, 1000000)(random);
            {
                std::lock_guard lock(mutex);
                highest[name] = std::max(highest[name], score);
            }
            ASSERT_TRUE(
                stores[(thread + n) % 2]->raiseScoreLater(name, score, UserStore::anyToken, outcomes.callback()));
        }
    });
    outcomes.waitFor(8 * perThread);
    EXPECT_EQ(outcomes.failed, 0);

    EXPECT_EQ(scores(*stores[1]), highest);
}

}  // namespace
