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

#include "server/admission_bound.h"

namespace server {

// A fixed set of threads for password hashing. Each hash takes tens of megabytes for tens of
// milliseconds, so a burst of logins must queue here, first come first served, instead of
// running all at once; the queue is as long as the AdmissionBound lets it be.
class HashPool {
public:
    enum class Outcome { done, busy, expired };

    // A job that has waited longer than maxWait for a worker is dropped, because its client has
    // given up by then; so is one whose client (ClientSocket::current() when it was queued) has
    // hung up.
    HashPool(std::size_t workers, const AdmissionBound& bound, std::chrono::milliseconds maxWait);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    // Runs job on a worker and waits for it; busy when the bound does not let it in. spent: how
    // long its request has waited already (a slowed login), which counts as queued.
    Outcome run(std::function<void()> job, std::chrono::steady_clock::duration spent = {});

private:
    struct Task {
        std::function<void()> job;
        std::chrono::steady_clock::time_point queuedAt;
        int client = -1;
        std::promise<Outcome> outcome;
    };

    void work();

    AdmissionBound bound;
    const std::chrono::milliseconds maxWait;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> queue;
    std::size_t inFlight = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace server
