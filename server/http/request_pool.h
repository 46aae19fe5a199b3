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

// The request workers: each runs one complete request's handler at a time (the connections
// themselves wait on the io threads). A worker that waits on something else (a login waiting for
// a hash worker) says so with a Waiting guard, and while it waits another thread may take its
// place, so that waiting logins never starve the board and score uploads of workers. The thread
// count stays under maxThreads in any case.
class RequestPool {
public:
    RequestPool(std::size_t threads, std::size_t maxThreads);
    ~RequestPool();
    RequestPool(const RequestPool&) = delete;
    RequestPool& operator=(const RequestPool&) = delete;

    void enqueue(std::function<void()> task);
    // Runs what is queued, then ends every thread.
    void shutdown();

    // Does nothing on a thread that is not one of a pool's.
    class Waiting {
    public:
        Waiting();
        ~Waiting();
        Waiting(const Waiting&) = delete;
        Waiting& operator=(const Waiting&) = delete;

    private:
        RequestPool* pool;
    };

private:
    void work();
    // Both with the lock held.
    void spawnIfShort();
    void reapFinished();

    const std::size_t threads;
    const std::size_t maxThreads;
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> tasks;
    std::size_t alive = 0;
    std::size_t idle = 0;
    // Atomic, as every request of a kept-alive connection moves them: a lock there would make
    // the threads queue on it. queued mirrors tasks.size().
    std::atomic<std::size_t> waiting{0};
    std::atomic<std::size_t> queued{0};
    bool stopping = false;
    std::vector<std::thread> workers;
    std::vector<std::thread::id> finished;
};

}  // namespace server
