#include "server/store/board_cache.h"

namespace server {

std::shared_ptr<const BoardCache::Entry> BoardCache::entry() const {
    std::lock_guard lock(mutex);
    return current;
}

void BoardCache::keep(Entry entry) {
    auto kept = std::make_shared<const Entry>(std::move(entry));
    std::lock_guard lock(mutex);
    current.swap(kept);
    // The old entry (and perhaps its JSON) goes when kept does, after the lock is let go.
}

std::shared_ptr<const std::string> BoardCache::fresh(int limit, std::uint64_t changes,
                                                     std::chrono::milliseconds maxAge) const {
    if (maxAge.count() <= 0) return nullptr;
    const auto kept = entry();
    if (!kept || kept->limit != limit || kept->changes != changes) return nullptr;
    if (Clock::now() - kept->checkedAt > maxAge) return nullptr;
    return kept->json;
}

}  // namespace server
