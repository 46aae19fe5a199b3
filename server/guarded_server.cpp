/*
 * Does the network side of each connection itself and leaves only the handling of complete
 * requests to the HTTP library. process_and_close_socket() sets up a TLS or plain transport and
 * calls serve(), which gathers one request at a time under deadlines, lets RequestGuard judge it,
 * replays it to the library from memory and sends the reply. Requests turned away before that are
 * answered and logged by refuse(). shutdown() sets a flag and raises an event that the transports
 * are given.
 */
#include "server/guarded_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "server/access_log.h"
#include "server/client_socket.h"
#include "server/plain_transport.h"
#include "server/replay_stream.h"
#include "server/request_pool.h"
#include "server/tls_context.h"
#include "server/tls_transport.h"

namespace {

// The library's logger runs on the request's own thread, inside process_request().
thread_local std::chrono::steady_clock::time_point requestStartedAt;

// A status not listed still gets a well-formed status line, with the phrase "Error".
const char* reasonPhrase(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 417:
            return "Expectation Failed";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Error";
    }
}

// For an address that is neither IPv4 nor IPv6, ip becomes empty and port keeps its value.
void describe(const sockaddr_storage& address, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

}  // namespace

GuardedServer::GuardedServer(const ConnectionLimits& connectionLimits, AccessLog& accessLog, const TlsContext* context)
    : limits(connectionLimits), log(accessLog), tls(context), stopFd(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (stopFd < 0) throw std::runtime_error("cannot create the shutdown event");
    // The library takes ownership of the pool returned here. The counts are captured by value.
    new_task_queue = [threads = limits.threads, maxThreads = limits.maxThreads] {
        return new RequestPool(threads, maxThreads);
    };
    // Only SO_REUSEADDR: a second server on a taken port must fail to start, not share it.
    set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The library announces these in its Keep-Alive header; serve() enforces them.
    set_keep_alive_max_count(limits.maxRequestsPerConnection);
    // The cast drops fractions of a second: 1500 ms would be announced as 1 s.
    set_keep_alive_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.idleTimeout).count());
    set_read_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.headTimeout).count());
    set_write_timeout(std::chrono::duration_cast<std::chrono::seconds>(limits.writeTimeout).count());
    set_payload_max_length(RequestGuard::maxBodyBytes);
    set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        const auto took = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - requestStartedAt);
        log.request(req.method, req.path, res.status, took);
    });
    set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
        // The library would put the exception's text into a reply header; keep it in our log.
        std::string what = "unknown";
        // Rethrowing is the way to get at the text behind an exception_ptr; anything not derived
        // from std::exception stays "unknown".
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        log.note("request failed: " + what);
        res.status = 500;
        res.body.clear();
        res.headers.clear();
    });
}

// Connections must have ended by now, as their transports were given this descriptor.
GuardedServer::~GuardedServer() { ::close(stopFd); }

// Returns the port in use, or -1 when binding failed. Port 0 lets the system pick a free one.
int GuardedServer::bindTo(const std::string& host, int port) {
    int bound = -1;
    if (port == 0) {
        bound = bind_to_any_port(host);
    } else if (bind_to_port(host, port)) {
        bound = port;
    }
    // The library listens with a backlog of 5, which drops connections during any burst;
    // listen() again on a listening socket only changes that number.
    if (bound > 0) ::listen(svr_sock_, SOMAXCONN);
    return bound;
}

void GuardedServer::shutdown() {
    // Only the first call goes on. The flag is set before the event is raised, so any request
    // serve() takes up from here on is its connection's last.
    if (stopping.exchange(true)) return;
    // An eventfd takes its value as a 64-bit integer, hence the type.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(stopFd, &one, sizeof one);
    stop();
}

// Runs on a pool thread and owns the accepted socket, which is closed below also when serving it
// throws a std::exception.
bool GuardedServer::process_and_close_socket(socket_t sock) {
    // With a non-blocking socket, a read or write returns at once instead of holding the thread,
    // which leaves the waiting to the transport and its deadlines.
    fcntl(sock, F_SETFL, fcntl(sock, F_GETFL) | O_NONBLOCK);
    // Replies leave in one send; Nagle would only hold them back.
    int yes = 1;
    setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);

    Peer peer;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        describe(address, peer.remoteIp, peer.remotePort);
    }
    // getpeername() has overwritten length with the size of the peer's address, so it needs its
    // full value again.
    length = sizeof address;
    if (getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        describe(address, peer.localIp, peer.localPort);
    }

    const ClientSocket::Scope client(sock);
    try {
        // Declared inside the try block, so the transport is destroyed before the socket under it
        // is closed.
        std::unique_ptr<Transport> transport;
        if (tls != nullptr) {
            transport = std::make_unique<TlsTransport>(*tls, sock, stopFd);
        } else {
            transport = std::make_unique<PlainTransport>(sock, stopFd);
        }
        serve(*transport, peer);
    } catch (const std::exception& e) {
        log.note(std::string("connection failed: ") + e.what());
    }
    ::close(sock);
    return true;
}

// Returns when the connection is finished, and the caller then closes the socket. Bytes that
// arrive beyond one request stay in inbox and begin the next, so pipelined requests are answered
// in order.
void GuardedServer::serve(Transport& transport, const Peer& peer) {
    using Kind = RequestGuard::Verdict::Kind;
    using Io = Transport::Io;
    // While this thread waits on its client (idle, trickling a head, reading slowly) another may
    // take its place, so slow clients do not hold back fresh ones; only running a request
    // counts against the request threads.
    std::optional<RequestPool::Waiting> onClient;
    onClient.emplace();
    if (transport.handshake(Clock::now() + limits.headTimeout) != Io::ok) return;

    std::string inbox;
    for (std::size_t served = 0;; ++served) {
        auto startedAt = Clock::now();
        auto deadline = startedAt + limits.idleTimeout;
        bool idle = inbox.empty();
        // Bytes left from the previous read mean the next request has already begun, so the head's
        // time limit applies and not the idle one.
        if (!idle) deadline = startedAt + limits.headTimeout;

        RequestGuard::Verdict verdict = RequestGuard::inspect(inbox);
        while (verdict.kind == Kind::needMore) {
            // The inbox may grow to one byte past the largest head, which is enough to tell a head
            // that is too long from one that just fits. At that size inspect() must have decided,
            // or the next call would ask for 0 bytes.
            const Io io = transport.receive(inbox, RequestGuard::maxHeadBytes + 1 - inbox.size(), deadline, idle);
            if (io != Io::ok) {
                // A connection that timed out while idle has asked for nothing and is closed
                // without a reply; one that stopped in the middle of a head gets a 408.
                if (!idle && io == Io::timedOut) refuse(transport, verdict, 408, startedAt);
                return;
            }
            // The first bytes start the clock for the head and for the logged time. The deadline
            // is then fixed, so sending a byte now and then does not extend it.
            if (idle) {
                idle = false;
                startedAt = Clock::now();
                deadline = startedAt + limits.headTimeout;
            }
            verdict = RequestGuard::inspect(inbox);
        }
        if (verdict.kind == Kind::refuse) {
            refuse(transport, verdict, verdict.status, startedAt);
            return;
        }

        const std::size_t total = verdict.headBytes + verdict.bodyBytes;
        // Skipped when the body came along with the head; the client then needs no 100 Continue
        // either.
        if (inbox.size() < total) {
            if (verdict.expectContinue &&
                transport.sendAll("HTTP/1.1 100 Continue\r\n\r\n", Clock::now() + limits.writeTimeout) != Io::ok) {
                return;
            }
            const auto bodyDeadline = Clock::now() + limits.bodyTimeout;
            while (inbox.size() < total) {
                // Asks only for what is missing: with a head of 200 bytes, a body of 50 and 230
                // received, that is 20. Nothing of a following request is read here.
                const Io io = transport.receive(inbox, total - inbox.size(), bodyDeadline, false);
                if (io != Io::ok) {
                    if (io == Io::timedOut) refuse(transport, verdict, 408, startedAt);
                    return;
                }
            }
        }

        std::string request = std::move(verdict.forwardedHead);
        // The body is found by the length of the head as received, since forwardedHead may differ
        // from it in length.
        request.append(inbox, verdict.headBytes, verdict.bodyBytes);
        inbox.erase(0, total);
        ReplayStream stream(std::move(request), peer.remoteIp, peer.remotePort, peer.localIp, peer.localPort);
        // With a maximum of 100, the request that finds served at 99 is the last. The library is
        // told, so that its reply announces the close.
        const bool last = served + 1 >= limits.maxRequestsPerConnection || stopping.load();
        bool clientCloses = false;
        // Set just before the call because the logger, which runs inside it on this thread, has no
        // other way to learn the start.
        requestStartedAt = startedAt;
        onClient.reset();
        const bool handled = process_request(stream, last, clientCloses, nullptr);
        // Counts as waiting on the client again before the reply is sent, as a slow reader can
        // make that take long.
        onClient.emplace();
        if (transport.sendAll(stream.reply(), Clock::now() + limits.writeTimeout) != Io::ok) return;
        if (!handled || clientCloses || last) {
            closeGently(transport);
            return;
        }
    }
}

// Logs the request itself, since the library never sees it. After a refusal the connection has to
// close: the rest of the request may still be on its way, and would be taken for the start of the
// next one.
void GuardedServer::refuse(Transport& transport, const RequestGuard::Verdict& verdict, int status,
                           Clock::time_point startedAt) {
    const std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) +
                              "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    log.request(verdict.method, verdict.path, status,
                std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - startedAt));
    if (transport.sendAll(reply, Clock::now() + limits.writeTimeout) == Transport::Io::ok) closeGently(transport);
}

void GuardedServer::closeGently(Transport& transport) {
    // Closing with unread input makes the kernel send a reset, which can destroy the reply
    // before the client reads it. So: end our side, then read and drop a bounded amount of
    // whatever the client is still sending, without keeping it.
    transport.finishSending();
    // One deadline for the whole loop, so a client that keeps sending holds the thread for about
    // half a second at most.
    const auto deadline = Clock::now() + std::chrono::milliseconds(500);
    std::string discard;
    // At 16 KiB a read, the 1 MiB limit is reached after 64 full reads. Any result but ok, such as
    // the client closing its side, ends the loop sooner.
    for (std::size_t dropped = 0; dropped < 1024 * 1024;) {
        discard.clear();
        if (transport.receive(discard, 16 * 1024, deadline, false) != Transport::Io::ok) return;
        dropped += discard.size();
    }
}
