#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

// A fixed set of threads for password hashing. Each hash takes tens of megabytes for tens of
// milliseconds, so a burst of logins must queue here instead of running all at once, and the
// queue itself is bounded so that waiting logins cannot tie up every request thread.
class HashPool {
public:
    enum class Outcome { done, busy, expired };

    // capacity counts running and queued jobs together; a job that has waited longer than
    // maxWait for a worker is dropped, because its client has been kept waiting too long.
    HashPool(std::size_t workers, std::size_t capacity, std::chrono::milliseconds maxWait);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    // Runs job on a worker and waits for it.
    Outcome run(std::function<void()> job);

private:
    struct Task {
        std::function<void()> job;
        std::chrono::steady_clock::time_point queuedAt;
        std::promise<Outcome> outcome;
    };

    void work();

    const std::size_t capacity;
    const std::chrono::milliseconds maxWait;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> queue;
    std::size_t inFlight = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};
