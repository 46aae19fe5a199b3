/*
 * Hands back kept JSON only for the same limit and change count, else null.
 */
#include "server/board_cache.h"

std::shared_ptr<const std::string> BoardCache::fresh(int limit, std::uint64_t changes,
                                                     std::chrono::milliseconds maxAge) const {
    if (maxAge.count() <= 0) return nullptr;
    const auto kept = entry();
    if (!kept || kept->limit != limit || kept->changes != changes) return nullptr;
    // An age equal to maxAge still passes.
    if (Clock::now() - kept->checkedAt > maxAge) return nullptr;
    return kept->json;
}
