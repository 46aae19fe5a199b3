#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>

#include "server/request_guard.h"
#include "server/transport.h"

class AccessLog;
class TlsContext;

struct ConnectionLimits {
    // How long a kept-alive connection may sit idle between requests.
    std::chrono::milliseconds idleTimeout{5000};
    // From the first byte of a request to the end of its head, and then to the end of its body:
    // per request, not per read, so trickling bytes does not stretch them.
    std::chrono::milliseconds headTimeout{10000};
    std::chrono::milliseconds bodyTimeout{10000};
    std::chrono::milliseconds writeTimeout{10000};
    std::size_t maxRequestsPerConnection = 1000;
    // Request threads; each serves one connection at a time. Threads waiting on their client or
    // on a hash worker are replaced while they wait, up to maxThreads in all.
    std::size_t threads = 64;
    std::size_t maxThreads = 64;
};

// cpp-httplib's server with the connection handling replaced: this class reads each request
// itself, within the RequestGuard limits and the deadlines above, and hands the library only
// the complete, vetted request through a ReplayStream. Routing, parsing of what is left and
// writing replies stay the library's. TLS, when given, is done here too, with OpenSSL.
class GuardedServer : public httplib::Server {
public:
    GuardedServer(const ConnectionLimits& limits, AccessLog& log, const TlsContext* tls);
    ~GuardedServer() override;

    // Returns the port bound (useful with port 0), or -1.
    int bindTo(const std::string& host, int port);
    // Safe from any thread: idle connections close at once, busy ones after their reply.
    void shutdown();

private:
    using Clock = Transport::Clock;

    struct Peer {
        std::string remoteIp;
        int remotePort = 0;
        std::string localIp;
        int localPort = 0;
    };

    bool process_and_close_socket(socket_t sock) override;
    void serve(Transport& transport, const Peer& peer);
    void refuse(Transport& transport, const RequestGuard::Verdict& verdict, int status, Clock::time_point startedAt);
    void closeGently(Transport& transport);

    ConnectionLimits limits;
    AccessLog& log;
    const TlsContext* tls;
    int stopFd = -1;
    std::atomic<bool> stopping{false};
};
