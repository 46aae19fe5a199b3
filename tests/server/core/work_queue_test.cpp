// The one queue every hand-off to another thread goes through: threads waiting on something else
// are replaced up to a cap, batches keep their order, shutdown runs what is queued, and a
// callback given to another thread comes back to its home thread to run and to be destroyed.

#include "server/core/work_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "server/core/home_call.h"

using namespace server;

namespace {

using namespace std::chrono_literals;
using Jobs = WorkQueue<std::function<void()>>;

// Waits up to 10 s for flag; false if it never came.
bool becomes(const std::atomic<bool>& flag) {
    for (int i = 0; i < 1000 && !flag; ++i) std::this_thread::sleep_for(10ms);
    return flag;
}

TEST(WorkQueue, AThreadWaitingOnAHashIsReplaced) {
    Jobs pool({1, 4, 1});
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<bool> waiting{false};
    std::atomic<bool> otherRan{false};
    pool.push([&] {
        const WorkThreads::Waiting guard;
        waiting = true;
        released.wait();
    });
    ASSERT_TRUE(becomes(waiting));
    pool.push([&] { otherRan = true; });
    EXPECT_TRUE(becomes(otherRan));
    release.set_value();
    pool.shutdown();
}

TEST(WorkQueue, NeverRunsMoreThanItsCapAndRunsTheRestAfter) {
    Jobs pool({1, 2, 1});
    std::promise<void> release;
    auto released = release.get_future().share();
    std::atomic<int> waiting{0};
    std::atomic<bool> thirdRan{false};
    for (int i = 0; i < 2; ++i) {
        pool.push([&] {
            const WorkThreads::Waiting guard;
            waiting.fetch_add(1);
            released.wait();
        });
    }
    for (int i = 0; i < 1000 && waiting < 2; ++i) std::this_thread::sleep_for(10ms);
    ASSERT_EQ(waiting.load(), 2);
    pool.push([&] { thirdRan = true; });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(thirdRan);
    release.set_value();
    EXPECT_TRUE(becomes(thirdRan));
    pool.shutdown();
}

TEST(WorkQueue, ShutdownRunsWhatIsQueued) {
    std::atomic<int> ran{0};
    {
        Jobs pool({2, 2, 1});
        for (int i = 0; i < 50; ++i) pool.push([&] { ran.fetch_add(1); });
        pool.shutdown();
    }
    EXPECT_EQ(ran.load(), 50);
}

TEST(WorkQueue, HandsBatchesOverInTheOrderTheyCame) {
    std::vector<int> seen;
    std::size_t largest = 0;
    std::promise<void> release;
    auto released = release.get_future().share();
    {
        WorkQueue<int> queue({1, 1, 4}, [&](std::vector<int>& batch) {
            if (batch.front() == 0) released.wait();
            largest = std::max(largest, batch.size());
            seen.insert(seen.end(), batch.begin(), batch.end());
        });
        for (int i = 0; i < 10; ++i) queue.push(i);
        release.set_value();
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(largest, 4u);
}

// What a callback holds (a connection, on the server) must die on its home thread even when the
// thread that calls it, or drops it uncalled, is another one.
TEST(HomeCall, RunsAndIsDestroyedOnItsHomeThreadWhoeverCallsOrDropsIt) {
    struct Marker {
        std::thread::id& destroyedOn;
        ~Marker() { destroyedOn = std::this_thread::get_id(); }
    };
    for (const bool called : {true, false}) {
        boost::asio::io_context home;
        std::thread::id ranOn;
        std::thread::id destroyedOn;
        {
            auto marker = std::make_shared<Marker>(destroyedOn);
            HomeCall<int> call(home.get_executor(), [marker, &ranOn](int) { ranOn = std::this_thread::get_id(); });
            marker.reset();
            Jobs away({1, 1, 1});
            away.push([call = std::move(call), called]() mutable {
                if (called) call(7);
                call = {};
            });
        }
        EXPECT_EQ(destroyedOn, std::thread::id()) << called;
        home.run();
        EXPECT_EQ(destroyedOn, std::this_thread::get_id()) << called;
        EXPECT_EQ(ranOn, called ? std::this_thread::get_id() : std::thread::id()) << called;
    }
}

}  // namespace
