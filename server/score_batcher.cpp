#include "server/score_batcher.h"

#include <utility>

namespace server {

ScoreBatcher::ScoreBatcher(std::size_t runnerCount, std::size_t batchLimit, Store storeBatch)
    : maxBatch(batchLimit), store(std::move(storeBatch)) {
    runners.reserve(runnerCount);
    for (std::size_t i = 0; i < runnerCount; ++i) runners.emplace_back([this] { run(); });
}

ScoreBatcher::~ScoreBatcher() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& runner : runners) runner.join();
}

void ScoreBatcher::submit(std::string name, std::int32_t score, Done done, std::int64_t tokenIssued) {
    {
        std::lock_guard lock(mutex);
        queue.emplace_back(Raise{std::move(name), score, tokenIssued}, std::move(done));
    }
    wake.notify_one();
}

void ScoreBatcher::run() {
    std::vector<Raise> raises;
    std::vector<Done> dones;
    for (;;) {
        // Cleared before the wait, so an idle runner does not hold on to what the last callbacks
        // captured.
        raises.clear();
        dones.clear();
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and everything queued has been stored
            // With a maxBatch of 100 and 250 queued, this pass takes 100 and leaves 150 for later
            // passes or other runners.
            while (!queue.empty() && raises.size() < maxBatch) {
                raises.push_back(std::move(queue.front().first));
                dones.push_back(std::move(queue.front().second));
                queue.pop_front();
            }
        }
        // The lock is released by now, so submit() does not wait for a slow store.
        storeBatch(raises, dones);
    }
}

void ScoreBatcher::storeBatch(std::vector<Raise>& raises, std::vector<Done>& dones) {
    std::vector<bool> raised;
    std::exception_ptr error;
    try {
        raised = store(raises);
        // Pads a short answer with false, so raised[i] exists for each callback.
        raised.resize(raises.size());
    } catch (...) {
        error = std::current_exception();
    }
    // A runner must outlive whatever one caller's callback does.
    for (std::size_t i = 0; i < dones.size(); ++i) {
        try {
            dones[i](error, error ? false : static_cast<bool>(raised[i]));
        } catch (...) {
        }
    }
}

}  // namespace server
