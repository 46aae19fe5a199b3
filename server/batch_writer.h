#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include "server/database.h"

// Runs every change on one thread and commits the changes that queued up meanwhile in one
// transaction ("group commit"): a reply may only go out once its change is on disk, and one
// fsync per batch instead of one per request is what keeps that affordable under load.
class BatchWriter {
public:
    // A change; returns whether it altered anything.
    using Change = std::function<bool(Database&)>;

    // afterChange runs on the writer thread after a commit that altered something.
    BatchWriter(Database& db, std::function<void()> afterChange);
    ~BatchWriter();
    BatchWriter(const BatchWriter&) = delete;
    BatchWriter& operator=(const BatchWriter&) = delete;

    // Blocks until the change is committed; rethrows when its batch could not be committed.
    bool apply(Change change);

private:
    struct Pending {
        Change change;
        std::promise<bool> done;
    };

    void run();
    void commitBatch(std::deque<Pending>& batch);

    Database& db;
    std::function<void()> afterChange;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Pending> queue;
    bool stopping = false;
    std::thread worker;
};
