/*
 * Runs password hashes on a fixed set of workers while each calling thread blocks on a future for
 * its outcome. The mutex guards the in-flight count and the bound: run() asks the bound before
 * queuing, and work() reports each finished job's duration back to it, so measured times shape
 * later admissions.
 */
#include "server/auth/hash_pool.h"

namespace server {

HashPool::HashPool(std::size_t count, const AdmissionBound& admission, std::chrono::milliseconds wait)
    : workers(count),
      maxWait(wait),
      bound(admission),
      // Jobs still queued at shutdown are run, as their request threads are waiting on them.
      queue({count, count, 1}, [this](std::vector<Task>& tasks) {
          for (auto& task : tasks) work(task);
      }) {}

HashPool::~HashPool() = default;

HashPool::Outcome HashPool::run(std::function<void()> job, std::function<bool()> clientGone,
                                std::chrono::steady_clock::duration spent) {
    std::future<Outcome> outcome;
    {
        std::lock_guard lock(mutex);
        if (!bound.admits(inFlight, workers, spent)) return Outcome::busy;
        ++inFlight;
    }
    // Back-dating counts the earlier wait: with 2 s spent and a 12.5 s limit, 10.5 s of queueing
    // remain.
    Task task{std::move(job), std::chrono::steady_clock::now() - spent, std::move(clientGone), {}};
    // Taken before the push, which moves the promise away.
    outcome = task.outcome.get_future();
    queue.push(std::move(task));
    const WorkThreads::Waiting waiting;
    return outcome.get();
}

void HashPool::work(Task& task) {
    Outcome result = Outcome::expired;
    std::exception_ptr error;
    const auto startedAt = std::chrono::steady_clock::now();
    const bool ran = startedAt - task.queuedAt <= maxWait && !(task.clientGone && task.clientGone());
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
        // A dropped job ran no hash, so its time is not recorded.
        if (ran) bound.record(took);
    }
    if (error) {
        task.outcome.set_exception(error);
    } else {
        task.outcome.set_value(result);
    }
}

}  // namespace server
