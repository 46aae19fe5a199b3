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
        const auto outcome = pool.run([&] { ran = true; }, [socket = ends[0]] { return clientSocket::hungUp(socket); });
        EXPECT_EQ(ran, !hangUp) << hangUp;
        EXPECT_EQ(outcome, hangUp ? HashPool::Outcome::expired : HashPool::Outcome::done) << hangUp;
        close(ends[0]);
        if (!hangUp) close(ends[1]);
    }
}

}  // namespace
