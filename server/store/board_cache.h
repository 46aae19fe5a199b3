#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace server {

// The last board a store built, for the io threads. Its lock is held only to copy a pointer,
// never while a board is built or the store is asked, so a reader always takes it at once: with
// hundreds of connections asking, a lock held longer (or only tried) sends the requests that find
// it taken to a worker, and the board's tail is made of those hand-offs.
class BoardCache {
public:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        std::shared_ptr<const std::string> json;
        int limit = -1;
        // This process's change count when the board was read: a board read before one of our
        // own changes is never served after it.
        std::uint64_t changes = 0;
        // The store's own mark of what the board was read from (SQLite's data_version), so that
        // a check that finds it unmoved keeps the JSON.
        std::int64_t version = 0;
        // When the store last confirmed that nobody else had changed it since.
        Clock::time_point checkedAt;
    };

    std::shared_ptr<const Entry> entry() const;
    void keep(Entry entry);

    // The board when it is for this limit, no change of this process came after it, and it was
    // confirmed within maxAge; nullptr otherwise (and always when maxAge is zero).
    std::shared_ptr<const std::string> fresh(int limit, std::uint64_t changes, std::chrono::milliseconds maxAge) const;

private:
    mutable std::mutex mutex;
    std::shared_ptr<const Entry> current;
};

}  // namespace server
