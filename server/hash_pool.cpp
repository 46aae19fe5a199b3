/*
 * Runs jobs on a fixed set of threads while each caller blocks for its outcome. run() asks the
 * bound, queues a task and waits on its future; work() takes tasks in order, runs or expires them,
 * and fulfils the promise. One mutex guards the queue, the in-flight count and the bound.
 */
#include "server/hash_pool.h"

#include "server/client_socket.h"
#include "server/request_pool.h"

namespace server {

HashPool::HashPool(std::size_t workers, const AdmissionBound& admission, std::chrono::milliseconds wait)
    : bound(admission), maxWait(wait) {
    threads.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) threads.emplace_back([this] { work(); });
}

HashPool::~HashPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& thread : threads) thread.join();
}

HashPool::Outcome HashPool::run(std::function<void()> job, std::chrono::steady_clock::duration spent) {
    std::future<Outcome> outcome;
    {
        std::lock_guard lock(mutex);
        // inFlight counts queued and running jobs: with 4 workers and 8 in flight, the new one
        // ends in round 3.
        if (!bound.admits(inFlight, threads.size(), spent)) return Outcome::busy;
        ++inFlight;
        // Backdated, so time already spent uses up maxWait too.
        queue.push_back(Task{std::move(job), std::chrono::steady_clock::now() - spent, ClientSocket::current(), {}});
        // Taken under the lock, as a worker may move the task out once it is released.
        outcome = queue.back().outcome.get_future();
    }
    wake.notify_one();
    const RequestPool::Waiting waiting;
    return outcome.get();
}

void HashPool::work() {
    for (;;) {
        Task task;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            // Jobs still queued at shutdown are run, as their request threads are waiting on them.
            if (queue.empty()) return;
            task = std::move(queue.front());
            queue.pop_front();
        }
        Outcome result = Outcome::expired;
        std::exception_ptr error;
        const auto startedAt = std::chrono::steady_clock::now();
        const bool ran = startedAt - task.queuedAt <= maxWait && !ClientSocket::hungUp(task.client);
        if (ran) {
            try {
                task.job();
                result = Outcome::done;
            } catch (...) {
                error = std::current_exception();
            }
        }
        const auto took = std::chrono::steady_clock::now() - startedAt;
        {
            std::lock_guard lock(mutex);
            --inFlight;
            // A skipped job takes almost no time and would drag the estimate down.
            if (ran) bound.record(took);
        }
        if (error) {
            // Rethrown by get() in run(), so the worker survives a throwing job.
            task.outcome.set_exception(error);
        } else {
            task.outcome.set_value(result);
        }
    }
}

}  // namespace server
