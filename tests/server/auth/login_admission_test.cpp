// Logins wait for the hash workers while their wait fits the client's time-out, and the request
// threads they hold while waiting are replaced so the rest of the service keeps answering.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "server/auth/hash_pool.h"
#include "server/core/admission_bound.h"
#include "server/http/client_socket.h"
#include "server/http/request_pool.h"

using namespace server;

namespace {

using namespace std::chrono_literals;

struct Admission {
    const char* label;
    std::size_t waiting;
    std::size_t workers;
    bool admitted;
};

class AdmissionCases : public testing::TestWithParam<Admission> {};

// 50 ms a hash, 1 s at most, 30 waiting at most.
TEST_P(AdmissionCases, FollowTheExpectedWait) {
    const AdmissionBound bound(1000ms, 30, 50ms);
    EXPECT_EQ(bound.admits(GetParam().waiting, GetParam().workers), GetParam().admitted);
}

INSTANTIATE_TEST_SUITE_P(Logins, AdmissionCases,
                         testing::Values(Admission{"nobody_waiting", 0, 1, true},
                                         Admission{"ends_exactly_at_the_bound", 19, 1, true},
                                         Admission{"one_past_the_bound", 20, 1, false},
                                         Admission{"two_workers_take_twice_as_many", 29, 2, true},
                                         Admission{"two_workers_past_the_bound", 40, 2, false},
                                         Admission{"capped_however_many_workers", 30, 64, false}),
                         [](const testing::TestParamInfo<Admission>& info) { return info.param.label; });

TEST(AdmissionBound, FollowsMeasuredHashTimes) {
    AdmissionBound bound(1000ms, 1000, 10ms);
    EXPECT_TRUE(bound.admits(50, 1));
    for (int i = 0; i < 40; ++i) bound.record(100ms);
    EXPECT_FALSE(bound.admits(10, 1));
    EXPECT_TRUE(bound.admits(8, 1));
    for (int i = 0; i < 40; ++i) bound.record(10ms);
    EXPECT_TRUE(bound.admits(50, 1));
}

TEST(HashPool, RefusesAtOnceWhenTheBoundIsReachedAndRecovers) {
    HashPool pool(1, AdmissionBound(10000ms, 1, 1ms), 10000ms);
    std::promise<void> release;
    std::promise<void> started;
    auto first = std::async(std::launch::async, [&] {
        return pool.run([&] {
            started.set_value();
            release.get_future().wait();
        });
    });
    started.get_future().wait();

    bool ran = false;
    const auto askedAt = std::chrono::steady_clock::now();
    EXPECT_EQ(pool.run([&] { ran = true; }), HashPool::Outcome::busy);
    EXPECT_LT(std::chrono::steady_clock::now() - askedAt, 1s);
    EXPECT_FALSE(ran);

    release.set_value();
    EXPECT_EQ(first.get(), HashPool::Outcome::done);
    EXPECT_EQ(pool.run([&] { ran = true; }), HashPool::Outcome::done);
    EXPECT_TRUE(ran);
}

// A flood of clients that time out and come back must not keep the workers hashing for nobody.
TEST(HashPool, SkipsTheHashOfAClientThatHungUpAndRunsTheOneStillThere) {
    HashPool pool(1, AdmissionBound(10000ms, 100, 1ms), 10000ms);
    for (const bool hangUp : {true, false}) {
        int ends[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        if (hangUp) close(ends[1]);
        bool ran = false;
        HashPool::Outcome outcome;
        {
            const ClientSocket::Scope client(ends[0]);
            outcome = pool.run([&] { ran = true; });
        }
        EXPECT_EQ(ran, !hangUp) << hangUp;
        EXPECT_EQ(outcome, hangUp ? HashPool::Outcome::expired : HashPool::Outcome::done) << hangUp;
        close(ends[0]);
        if (!hangUp) close(ends[1]);
    }
}

// Waits up to 10 s for flag; false if it never came.
bool becomes(const std::atomic<bool>& flag) {
    for (int i = 0; i < 1000 && !flag; ++i) std::this_thread::sleep_for(10ms);
    return flag;
}

TEST(RequestPool, AThreadWaitingOnAHashIsReplaced) {
    RequestPool pool(1, 4);
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> waiting{false};
    std::atomic<bool> otherRan{false};
    pool.enqueue([&] {
        const RequestPool::Waiting guard;
        waiting = true;
        released.wait();
    });
    ASSERT_TRUE(becomes(waiting));
    pool.enqueue([&] { otherRan = true; });
    EXPECT_TRUE(becomes(otherRan));
    release.set_value();
    pool.shutdown();
}

TEST(RequestPool, NeverRunsMoreThanItsCapAndRunsTheRestAfter) {
    RequestPool pool(1, 2);
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<int> waiting{0};
    std::atomic<bool> thirdRan{false};
    for (int i = 0; i < 2; ++i) {
        pool.enqueue([&] {
            const RequestPool::Waiting guard;
            waiting.fetch_add(1);
            released.wait();
        });
    }
    for (int i = 0; i < 1000 && waiting < 2; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(waiting.load(), 2);
    pool.enqueue([&] { thirdRan = true; });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(thirdRan);
    release.set_value();
    EXPECT_TRUE(becomes(thirdRan));
    pool.shutdown();
}

TEST(RequestPool, ShutdownRunsWhatIsQueued) {
    std::atomic<int> ran{0};
    {
        RequestPool pool(2, 2);
        for (int i = 0; i < 50; ++i) pool.enqueue([&] { ran.fetch_add(1); });
        pool.shutdown();
    }
    EXPECT_EQ(ran.load(), 50);
}

}  // namespace
