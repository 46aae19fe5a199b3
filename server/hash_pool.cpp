#include "server/hash_pool.h"

HashPool::HashPool(std::size_t workers, std::size_t maxInFlight, std::chrono::milliseconds wait)
    : capacity(maxInFlight), maxWait(wait) {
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

HashPool::Outcome HashPool::run(std::function<void()> job) {
    std::future<Outcome> outcome;
    {
        std::lock_guard lock(mutex);
        if (inFlight >= capacity) return Outcome::busy;
        ++inFlight;
        queue.push_back(Task{std::move(job), std::chrono::steady_clock::now(), {}});
        outcome = queue.back().outcome.get_future();
    }
    wake.notify_one();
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
        if (std::chrono::steady_clock::now() - task.queuedAt <= maxWait) {
            try {
                task.job();
                result = Outcome::done;
            } catch (...) {
                error = std::current_exception();
            }
        }
        {
            std::lock_guard lock(mutex);
            --inFlight;
        }
        if (error) {
            task.outcome.set_exception(error);
        } else {
            task.outcome.set_value(result);
        }
    }
}
