#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <future>
#include <mutex>

#include "server/core/admission_bound.h"
#include "server/core/work_queue.h"

namespace server {

// A fixed set of threads for password hashing. Each hash takes tens of megabytes for tens of
// milliseconds, so a burst of logins must queue here, first come first served, instead of
// running all at once; the queue is as long as the AdmissionBound lets it be.
class HashPool {
public:
    enum class Outcome { done, busy, expired };

    // A job that has waited longer than maxWait for a worker is dropped, because its client has
    // given up by then; so is one whose client has hung up (clientGone, asked when its turn comes).
    HashPool(std::size_t workers, const AdmissionBound& bound, std::chrono::milliseconds maxWait);
    ~HashPool();
    HashPool(const HashPool&) = delete;
    HashPool& operator=(const HashPool&) = delete;

    // Runs job on a worker and waits for it; busy when the bound does not let it in. The calling
    // thread counts as waiting (WorkThreads::Waiting) meanwhile. spent: how long its request has
    // waited already (a slowed login), which counts as queued.
    Outcome run(std::function<void()> job, std::function<bool()> clientGone = {},
                std::chrono::steady_clock::duration spent = {});

private:
    struct Task {
        std::function<void()> job;
        std::chrono::steady_clock::time_point queuedAt;
        std::function<bool()> clientGone;
        std::promise<Outcome> outcome;
    };

    void work(Task& task);

    const std::size_t workers;
    const std::chrono::milliseconds maxWait;
    std::mutex mutex;
    AdmissionBound bound;
    std::size_t inFlight = 0;
    // Last: its threads end before what they use.
    WorkQueue<Task> queue;
};

}  // namespace server
