#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>

#include "server/core/work_queue.h"

namespace server {

class AccessLog;
class HttpRouter;

// The request workers: each runs one complete request's handler at a time (the connections
// themselves wait on the io threads). One waiting on a hash is replaced while it waits.
using RequestPool = WorkQueue<std::function<void()>>;

struct ConnectionLimits {
    // How long a kept-alive connection may sit idle between requests.
    std::chrono::milliseconds idleTimeout{5000};
    // From the first byte of a request to the end of its head, and then to the end of its body:
    // per request, not per read, so trickling bytes does not stretch them.
    std::chrono::milliseconds headTimeout{10000};
    std::chrono::milliseconds bodyTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
    // Requests one connection serves before it closes and the client has to open a new one.
    // Between requests a connection holds no thread and no buffer, so this only bounds how long
    // one lives; each reconnect costs the client a handshake, and at 1000 the reconnects stalled
    // busy clients for up to half a second.
    std::size_t maxRequestsPerConnection = 10000;
    // Request workers run the handlers (the store, waiting on a hash); a worker waiting on a hash
    // is replaced while it waits, up to maxThreads in all.
    std::size_t threads = 64;
    std::size_t maxThreads = 64;
    // Threads moving bytes for every connection; 0: the processors the server may run on.
    std::size_t ioThreads = 0;
    // Connections open at once; past it the server stops accepting until one closes.
    std::size_t maxConnections = 20000;
};

// One open connection, as the server sees it: it can be asked to end once idle.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    virtual ~HttpSession() = default;
    virtual void start() = 0;
    // The server is stopping: an idle connection closes, a busy one after its reply.
    virtual void stop() = 0;
};

// What every connection of one server shares: its limits, its handlers, its log and workers,
// and the list of who is open, so a shutdown reaches the idle ones.
class HttpHub {
public:
    HttpHub(const ConnectionLimits& limits, const HttpRouter& router, AccessLog& log, RequestPool& workers);

    const ConnectionLimits limits;
    const HttpRouter& router;
    AccessLog& log;
    RequestPool& workers;

    bool stopping() const { return stopped.load(); }
    // Sets stopping and tells every open connection.
    void stopAll();

    // From a connection's constructor and destructor.
    void enter(HttpSession* session);
    void leave(HttpSession* session);
    std::size_t open() const;
    // Called after a connection has left (with no lock held).
    std::function<void()> onLeave;

private:
    mutable std::mutex mutex;
    std::unordered_set<HttpSession*> sessions;
    std::atomic<bool> stopped{false};
};

}  // namespace server
