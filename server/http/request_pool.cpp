#include "server/http/request_pool.h"

#include <algorithm>

namespace server {

namespace {
thread_local RequestPool* currentPool = nullptr;
}

RequestPool::RequestPool(std::size_t count, std::size_t cap)
    : threads(std::max<std::size_t>(count, 1)), maxThreads(std::max(cap, threads)) {}

RequestPool::~RequestPool() { shutdown(); }

void RequestPool::enqueue(std::function<void()> task) {
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
    queued = tasks.size();
    spawnIfShort();
    wake.notify_one();
}

void RequestPool::shutdown() {
    std::vector<std::thread> ending;
    {
        std::lock_guard lock(mutex);
        stopping = true;
        ending.swap(workers);
        finished.clear();
    }
    wake.notify_all();
    for (auto& thread : ending) {
        if (thread.joinable()) thread.join();
    }
}

void RequestPool::spawnIfShort() {
    if (stopping || tasks.size() <= idle) return;
    if (alive - waiting >= threads || alive >= maxThreads) return;
    reapFinished();
    ++alive;
    workers.emplace_back([this] { work(); });
}

void RequestPool::reapFinished() {
    // A finished thread recorded itself under the lock we hold, so it has let go of it and
    // only has to return: joining here cannot wait on us.
    for (const auto id : finished) {
        const auto it = std::find_if(workers.begin(), workers.end(), [id](const auto& t) { return t.get_id() == id; });
        if (it == workers.end()) continue;
        it->join();
        workers.erase(it);
    }
    finished.clear();
}

void RequestPool::work() {
    currentPool = this;
    std::unique_lock lock(mutex);
    // More threads than needed once the waiting ones are back: the extra one leaves.
    const auto surplus = [this] { return alive - waiting > threads; };
    for (;;) {
        ++idle;
        wake.wait(lock, [&] { return stopping || !tasks.empty() || surplus(); });
        --idle;
        if (tasks.empty()) break;
        auto task = std::move(tasks.front());
        tasks.pop_front();
        queued = tasks.size();
        lock.unlock();
        task();
        task = nullptr;
        lock.lock();
        if (surplus() && !stopping) break;
    }
    --alive;
    if (!stopping) finished.push_back(std::this_thread::get_id());
}

RequestPool::Waiting::Waiting() : pool(currentPool) {
    if (pool == nullptr) return;
    pool->waiting.fetch_add(1);
    // Nothing queued: nobody needs this thread's place. Else enqueue() either saw this thread
    // waiting, or this sees what it queued (both sides change, then read, in one order).
    if (pool->queued.load() == 0) return;
    std::lock_guard lock(pool->mutex);
    pool->spawnIfShort();
}

// A thread too many once this one is back leaves after its connection; idle ones stay until
// woken, which only costs their stacks, bounded by maxThreads.
RequestPool::Waiting::~Waiting() {
    if (pool != nullptr) pool->waiting.fetch_sub(1);
}

}  // namespace server
