#pragma once

#include <memory>
#include <string>

#include "server/http/http_hub.h"

namespace server {

class AccessLog;
class HttpRouter;
class TlsContext;

// The HTTP layer: Boost.Beast on Asio. A few io threads (the processors the server may run on)
// accept and read and write every connection asynchronously, so an idle or slow client holds
// no thread; complete requests run on the request workers (a WorkQueue), whose handlers may
// block on the store or on a hash, unless the router can answer them from memory at once.
class HttpServer {
public:
    HttpServer(const ConnectionLimits& limits, const HttpRouter& router, AccessLog& log, const TlsContext* tls);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Returns the port bound (useful with port 0), or -1.
    int bindTo(const std::string& host, int port);
    // Starts the io threads; throws std::system_error when they cannot start (none is left
    // running then).
    void start();
    // Until shutdown() and the last connection has ended.
    void wait();
    // start() and wait().
    void run();
    // Safe from any thread, before or during run(): stops accepting at once, closes idle
    // connections, and lets busy ones finish their reply.
    void shutdown();

    // The open-file limit raised (soft to hard) for this many connections; returns how many
    // connections the limit then allows.
    static std::size_t raiseFileLimit(std::size_t connections);

private:
    struct State;
    std::unique_ptr<State> state;
};

}  // namespace server
