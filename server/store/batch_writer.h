#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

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
    using Done = std::function<void(std::exception_ptr error, bool changed)>;

    // afterChange runs on the writer thread after a commit that altered something.
    BatchWriter(Database& db, std::function<void()> afterChange);
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Blocks until the change is committed; rethrows when its batch could not be committed.
    bool apply(Change change);
    // Queues the change and returns at once; done runs on the writer thread after the commit,
    // so nobody has to wait for it.
    void submit(Change change, Done done);

private:
    struct Pending {
        Change change;
        std::promise<bool> done;
        Done callback;
    };

    void run();
    void commitBatch(std::deque<Pending>& batch);
    static void finish(Pending& pending, std::exception_ptr error, bool changed);

    Database& db;
    std::function<void()> afterChange;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Pending> queue;
    bool stopping = false;
    std::thread worker;
};

}  // namespace server
