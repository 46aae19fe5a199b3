#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

// The threads of one WorkQueue and their bookkeeping, apart from what they work on.
class WorkThreads {
public:
    struct Shape {
        // Started at once; a failure to start them throws std::system_error from the constructor.
        std::size_t threads = 1;
        // While some wait (Waiting), more may start, up to this many in all; 0: threads.
        std::size_t maxThreads = 0;
        // The most items one thread takes at a time.
        std::size_t maxBatch = 1;
    };

    // A thread of a queue that waits on something else (a login on its hash) says so, and while
    // it waits another may take its place, so that waiting logins never starve the board and the
    // uploads of threads. Does nothing on a thread that is not a queue's.
    class Waiting {
    public:
        Waiting();
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        WorkThreads* owner;
    };

    WorkThreads(const WorkThreads&) = delete;
    WorkThreads& operator=(const WorkThreads&) = delete;

protected:
    explicit WorkThreads(const Shape& shape);
    ~WorkThreads();

    void start();
    // Runs what is queued, then ends every thread. The owner calls it before its items go.
    void stop();
    // With the lock held, after one more item was queued: wakes or starts a thread for it.
    void queuedOne(std::size_t nowQueued);
    // With the lock held, after items were taken.
    void taken(std::size_t nowQueued) { queued = nowQueued; }

    // With the lock held.
    virtual bool nothingQueued() const = 0;
    // Called with the lock held; unlocks to work on what it took and locks again before it returns.
    virtual void takeAndRun(std::unique_lock<std::mutex>& lock) = 0;

    std::mutex mutex;
    const std::size_t maxBatch;

private:
    void work();
    void spawnIfShort();
    void reapFinished();
    bool spawn();

    const std::size_t threads;
    const std::size_t maxThreads;
    std::condition_variable wake;
    std::size_t alive = 0;
    std::size_t idle = 0;
    // Atomic, as a Waiting guard reads them without the lock: queued mirrors the queue's size.
    std::atomic<std::size_t> waiting{0};
    std::atomic<std::size_t> queued{0};
    bool stopping = false;
    std::vector<std::thread> workers;
    std::vector<std::thread::id> finished;
};

// One queue of work and the threads that take it. Every piece of work the server hands to another
// thread (a request's handler, a hash, a batch of writes) goes through one; what comes back to a
// connection goes through a HomeCall. work() gets up to maxBatch items at a time, in the order
// they were pushed. The destructor runs what is still queued before it returns.
template <class Item>
class WorkQueue final : public WorkThreads {
public:
    using Work = std::function<void(std::vector<Item>&)>;

    WorkQueue(const Shape& shape, Work work) : WorkThreads(shape), run(std::move(work)) { start(); }
    // Items that are jobs, run one after the other.
    explicit WorkQueue(const Shape& shape)
        : WorkQueue(shape, [](std::vector<Item>& jobs) {
              for (auto& job : jobs) job();
          }) {}
    ~WorkQueue() { stop(); }

    void push(Item item) {
        std::lock_guard lock(mutex);
        items.push_back(std::move(item));
        queuedOne(items.size());
    }

    // Runs what is queued and ends the threads; push() after it queues what nobody takes.
    void shutdown() { stop(); }

private:
    bool nothingQueued() const override { return items.empty(); }

    void takeAndRun(std::unique_lock<std::mutex>& lock) override {
        std::vector<Item> batch;
        while (!items.empty() && batch.size() < maxBatch) {
            batch.push_back(std::move(items.front()));
            items.pop_front();
        }
        taken(items.size());
        lock.unlock();
        run(batch);
        batch.clear();
        lock.lock();
    }

    const Work run;
    std::deque<Item> items;
};

}  // namespace server
