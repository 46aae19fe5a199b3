#include "server/store/batch_writer.h"

#include <sqlite3.h>

#include <vector>

namespace server {

namespace {
// Large enough to absorb a burst, small enough that the first in line does not wait long.
constexpr std::size_t maxBatch = 512;
}  // namespace

BatchWriter::BatchWriter(Database& database, std::function<void()> onChange)
    : db(database),
      afterChange(std::move(onChange)),
      queue({1, 1, maxBatch}, [this](std::vector<Pending>& batch) { commitBatch(batch); }) {}

BatchWriter::~BatchWriter() = default;

bool BatchWriter::apply(Change change) {
    Pending pending{std::move(change), {}, {}};
    auto result = pending.done.get_future();
    queue.push(std::move(pending));
    return result.get();
}

void BatchWriter::submit(Change change, Done done) { queue.push(Pending{std::move(change), {}, std::move(done)}); }

void BatchWriter::commitBatch(std::vector<Pending>& batch) {
    std::vector<bool> results;
    results.reserve(batch.size());
    try {
        db.exec("BEGIN IMMEDIATE");
        bool changed = false;
        for (auto& pending : batch) {
            results.push_back(pending.change(db));
            changed = changed || results.back();
        }
        db.exec("COMMIT");
        if (changed && afterChange) afterChange();
    } catch (...) {
        // Nothing of the batch was committed, so nothing of it may be answered as done.
        if (sqlite3_get_autocommit(db.handle()) == 0) sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        const auto error = std::current_exception();
        for (auto& pending : batch) finish(pending, error, false);
        return;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) finish(batch[i], nullptr, results[i]);
}

void BatchWriter::finish(Pending& pending, std::exception_ptr error, bool changed) {
    if (!pending.callback) {
        if (error) return pending.done.set_exception(error);
        return pending.done.set_value(changed);
    }
    // The writer thread must outlive whatever one caller's callback does.
    try {
        pending.callback(error, changed);
    } catch (...) {
    }
}

}  // namespace server
