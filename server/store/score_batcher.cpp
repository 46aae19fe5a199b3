/*
 * Turns single score raises into batches. submit() queues a raise with its callback; the queue
 * hands each gathering to storeBatch(), which makes one store call and then answers the callbacks
 * by position.
 */
#include "server/store/score_batcher.h"

namespace server {

ScoreBatcher::ScoreBatcher(std::size_t runnerCount, std::size_t batchLimit, Store storeBatch)
    : store(std::move(storeBatch)),
      queue({runnerCount, runnerCount, batchLimit}, [this](std::vector<Pending>& batch) { this->storeBatch(batch); }) {}

ScoreBatcher::~ScoreBatcher() = default;

void ScoreBatcher::submit(std::string name, std::int32_t score, Done done, std::int64_t tokenIssued) {
    queue.push(Pending{Raise{std::move(name), score, tokenIssued}, std::move(done)});
}

void ScoreBatcher::storeBatch(std::vector<Pending>& batch) {
    std::vector<Raise> raises;
    raises.reserve(batch.size());
    for (auto& pending : batch) raises.push_back(std::move(pending.first));
    std::vector<bool> raised;
    std::exception_ptr error;
    try {
        raised = store(raises);
        // One flag per raise even if store() returned fewer; a missing one counts as not raised.
        raised.resize(raises.size());
    } catch (...) {
        error = std::current_exception();
    }
    // A runner must outlive whatever one caller's callback does.
    for (std::size_t i = 0; i < batch.size(); ++i) {
        try {
            // After a throw raised may be empty, so error is tested before raised[i] is read.
            batch[i].second(error, error ? false : static_cast<bool>(raised[i]));
        } catch (...) {
        }
    }
}

}  // namespace server
