/*
 * Keeps raw pointers to the open sessions under one mutex; sessions add and remove themselves, and
 * stopAll turns the pointers into owners before using them.
 */
#include "server/http/http_hub.h"

#include <vector>

namespace server {

HttpHub::HttpHub(const ConnectionLimits& given, const HttpRouter& handlers, AccessLog& accessLog, RequestPool& pool)
    : limits(given), router(handlers), log(accessLog), workers(pool) {}

void HttpHub::stopAll() {
    // Set before the list is read: a session that enters too late to be listed still finds the
    // flag before it waits for a request.
    stopped = true;
    // Outlives the lock below: dropping a last owner runs leave(), which takes the same mutex.
    std::vector<std::shared_ptr<HttpSession>> live;
    {
        std::lock_guard lock(mutex);
        live.reserve(sessions.size());
        // A session whose destructor waits for this lock has no owner left: lock() skips it.
        for (HttpSession* session : sessions) {
            if (auto owned = session->weak_from_this().lock()) live.push_back(std::move(owned));
        }
    }
    for (const auto& session : live) session->stop();
}

void HttpHub::enter(HttpSession* session) {
    std::lock_guard lock(mutex);
    sessions.insert(session);
}

void HttpHub::leave(HttpSession* session) {
    {
        std::lock_guard lock(mutex);
        sessions.erase(session);
    }
    if (onLeave) onLeave();
}

std::size_t HttpHub::open() const {
    std::lock_guard lock(mutex);
    return sessions.size();
}

}  // namespace server
