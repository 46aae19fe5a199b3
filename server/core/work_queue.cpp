#include "server/core/work_queue.h"

#include <algorithm>
#include <system_error>

namespace server {

namespace {
thread_local WorkThreads* currentQueue = nullptr;
}

WorkThreads::WorkThreads(const Shape& shape)
    : maxBatch(std::max<std::size_t>(shape.maxBatch, 1)),
      threads(std::max<std::size_t>(shape.threads, 1)),
      maxThreads(std::max(shape.maxThreads, threads)) {}

WorkThreads::~WorkThreads() = default;

void WorkThreads::start() {
    std::unique_lock lock(mutex);
    workers.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) {
        if (spawn()) continue;
        // Those started end at once, as nothing is queued yet, and the caller hears why.
        stopping = true;
        wake.notify_all();
        lock.unlock();
        for (auto& thread : workers) thread.join();
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "cannot start " + std::to_string(threads) + (threads == 1 ? " thread" : " threads"));
    }
}

bool WorkThreads::spawn() {
    try {
        workers.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        return false;
    }
    ++alive;
    return true;
}

void WorkThreads::stop() {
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

void WorkThreads::queuedOne(std::size_t nowQueued) {
    queued = nowQueued;
    spawnIfShort();
    wake.notify_one();
}

void WorkThreads::spawnIfShort() {
    if (stopping || queued.load() <= idle) return;
    if (alive - waiting >= threads || alive >= maxThreads) return;
    reapFinished();
    // A thread that cannot start now leaves the work to those there are.
    spawn();
}

void WorkThreads::reapFinished() {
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

void WorkThreads::work() {
    currentQueue = this;
    std::unique_lock lock(mutex);
    // More threads than needed once the waiting ones are back: the extra one leaves.
    const auto surplus = [this] { return alive - waiting > threads; };
    for (;;) {
        ++idle;
        wake.wait(lock, [&] { return stopping || !nothingQueued() || surplus(); });
        --idle;
        if (nothingQueued()) break;
        takeAndRun(lock);
        if (surplus() && !stopping) break;
    }
    --alive;
    if (!stopping) finished.push_back(std::this_thread::get_id());
}

WorkThreads::Waiting::Waiting() : owner(currentQueue) {
    if (owner == nullptr) return;
    owner->waiting.fetch_add(1);
    // Nothing queued: nobody needs this thread's place. Else queuedOne() either saw this thread
    // waiting, or this sees what it queued (both sides change, then read, in one order).
    if (owner->queued.load() == 0) return;
    std::lock_guard lock(owner->mutex);
    owner->spawnIfShort();
}

// A thread too many once this one is back leaves after its item; idle ones stay until woken,
// which only costs their stacks, bounded by maxThreads.
WorkThreads::Waiting::~Waiting() {
    if (owner != nullptr) owner->waiting.fetch_sub(1);
}

}  // namespace server
