#pragma once

#include <exception>
#include <functional>
#include <future>
#include <vector>

#include "server/core/home_call.h"
#include "server/core/work_queue.h"
#include "server/store/database.h"

namespace server {

// Runs every change on one thread and commits the changes that queued up meanwhile in one
// transaction ("group commit"): a reply may only go out once its change is on disk, and one
// fsync per batch instead of one per request is what keeps that affordable under load.
class BatchWriter {
public:
    // A change; returns whether it altered anything.
    using Change = std::function<bool(Database&)>;
    // What submit() calls once the change is committed (error null) or its batch failed.
    using Done = HomeCall<std::exception_ptr, bool>;

    // afterChange runs on the writer thread after a commit that altered something.
    BatchWriter(Database& db, std::function<void()> afterChange);
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Blocks until the change is committed; rethrows when its batch could not be committed.
    bool apply(Change change);
    // Queues the change and returns at once; done is called on the writer thread after the
    // commit (and runs at its home), so nobody has to wait for it.
    void submit(Change change, Done done);

private:
    struct Pending {
        Change change;
        std::promise<bool> done;
        Done callback;
    };

    void commitBatch(std::vector<Pending>& batch);
    static void finish(Pending& pending, std::exception_ptr error, bool changed);

    Database& db;
    std::function<void()> afterChange;
    // Last: its thread ends, having written everything queued, before what it uses goes.
    WorkQueue<Pending> queue;
};

}  // namespace server
