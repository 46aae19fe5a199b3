#include "server/http/http_server.h"

#include <openssl/ssl.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "server/core/access_log.h"
#include "server/http/http_connection.h"
#include "server/http/tls_context.h"

namespace server {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// Files the server needs besides its connections: the store, the log, the web root's files.
constexpr rlim_t reservedFiles = 256;

std::size_t processorsAllowed() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
        return static_cast<std::size_t>(std::max(1, CPU_COUNT(&allowed)));
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace

// One io_context per io thread, each connection on one of them for its whole life: its handlers
// never run on two threads at once without a strand, and a thread hands no work to another, so
// nothing wakes a sleeping thread on the way from a request to its reply.
struct HttpServer::State {
    State(const ConnectionLimits& limits, const HttpRouter& router, AccessLog& accessLog, const TlsContext* tls)
        : log(accessLog),
          workers({limits.threads, limits.maxThreads, 1}),
          hub(limits, router, accessLog, workers),
          contexts(makeContexts(limits.ioThreads > 0 ? limits.ioThreads : processorsAllowed())),
          acceptor(*contexts.front()),
          retry(*contexts.front()) {
        for (auto& context : contexts) keepRunning.emplace_back(context->get_executor());
        if (tls != nullptr) {
            // asio frees the context it is given; the TlsContext keeps its own reference.
            SSL_CTX_up_ref(tls->handle());
            secure.emplace(tls->handle());
        }
        hub.onLeave = [this] { connectionLeft(); };
    }

    // The workers end first: by now every request they ran has gone home to its connection.
    ~State() { workers.shutdown(); }

    static std::vector<std::unique_ptr<asio::io_context>> makeContexts(std::size_t count) {
        std::vector<std::unique_ptr<asio::io_context>> made;
        for (std::size_t i = 0; i < count; ++i) made.push_back(std::make_unique<asio::io_context>(1));
        return made;
    }

    // Connections go round the io threads as they are accepted.
    asio::io_context& nextContext() { return *contexts[nextIndex++ % contexts.size()]; }

    void acceptNext() {
        if (hub.stopping() || !acceptor.is_open()) return;
        {
            std::lock_guard lock(mutex);
            if (hub.open() >= hub.limits.maxConnections) {
                paused = true;
                return;
            }
        }
        acceptor.async_accept(nextContext(), [this](const error_code& ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted || hub.stopping() || !acceptor.is_open()) return;
            if (ec) {
                // Out of files or memory for a moment: try again soon rather than spin.
                log.note("accept failed: " + ec.message());
                retry.expires_after(std::chrono::milliseconds(50));
                retry.async_wait([this](const error_code& waited) {
                    if (!waited) acceptNext();
                });
                return;
            }
            const auto session = secure ? httpConnection::tls(std::move(socket), *secure, hub)
                                        : httpConnection::plain(std::move(socket), hub);
            session->start();
            acceptNext();
        });
    }

    // On the io thread that dropped the connection, which cannot end before this returns.
    void connectionLeft() {
        bool resume = false;
        {
            std::lock_guard lock(mutex);
            if (paused && hub.open() < hub.limits.maxConnections) {
                paused = false;
                resume = true;
            }
        }
        if (resume) asio::post(acceptor.get_executor(), [this] { acceptNext(); });
        if (hub.stopping()) letGoOnceEmpty();
    }

    // The io threads run until the server is stopping and its last connection is gone: a reply
    // still on its way back (a batch being committed) holds its connection, so they wait for it.
    void letGoOnceEmpty() {
        asio::post(acceptor.get_executor(), [this] {
            if (hub.open() > 0 || keepRunning.empty()) return;
            // Each thread now ends once the last of its handlers has.
            keepRunning.clear();
        });
    }

    void runThread(asio::io_context& io) {
        for (;;) {
            try {
                io.run();
                return;
            } catch (const std::exception& e) {
                log.note(std::string("connection failed: ") + e.what());
            }
        }
    }

    AccessLog& log;
    RequestPool workers;
    HttpHub hub;
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    // Keeps a thread whose context has no connection yet from ending; let go at shutdown.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> keepRunning;
    std::size_t nextIndex = 0;
    tcp::acceptor acceptor;
    asio::steady_timer retry;
    std::optional<asio::ssl::context> secure;
    std::mutex mutex;
    bool paused = false;
    std::vector<std::thread> threads;
};

HttpServer::HttpServer(const ConnectionLimits& limits, const HttpRouter& router, AccessLog& log, const TlsContext* tls)
    : state(std::make_unique<State>(limits, router, log, tls)) {}

HttpServer::~HttpServer() {
    if (state->threads.empty()) return;
    shutdown();
    wait();
}

int HttpServer::bindTo(const std::string& host, int port) {
    error_code ec;
    tcp::resolver resolver(*state->contexts.front());
    const auto found =
        resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) return -1;
    const tcp::endpoint endpoint = *found.begin();
    auto& acceptor = state->acceptor;
    acceptor.open(endpoint.protocol(), ec);
    // Only SO_REUSEADDR: a second server on a taken port must fail to start, not share it.
    if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) acceptor.bind(endpoint, ec);
    if (!ec) acceptor.listen(tcp::acceptor::max_listen_connections, ec);
    if (ec) {
        acceptor.close(ec);
        return -1;
    }
    return acceptor.local_endpoint(ec).port();
}

void HttpServer::start() {
    asio::post(state->acceptor.get_executor(), [this] { state->acceptNext(); });
    try {
        for (std::size_t i = 0; i < state->contexts.size(); ++i) {
            state->threads.emplace_back([this, i] { state->runThread(*state->contexts[i]); });
        }
    } catch (const std::system_error&) {
        // Those started end at once: nothing has been accepted yet.
        shutdown();
        wait();
        throw;
    }
}

void HttpServer::wait() {
    for (auto& thread : state->threads) thread.join();
    state->threads.clear();
}

void HttpServer::run() {
    start();
    wait();
}

void HttpServer::shutdown() {
    asio::post(state->acceptor.get_executor(), [this] {
        error_code ignored;
        state->acceptor.close(ignored);
        state->retry.cancel();
    });
    state->hub.stopAll();
    state->letGoOnceEmpty();
}

std::size_t HttpServer::raiseFileLimit(std::size_t connections) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return connections;
    const rlim_t wanted = static_cast<rlim_t>(connections) + reservedFiles;
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted) return connections;
    return limit.rlim_cur > reservedFiles ? static_cast<std::size_t>(limit.rlim_cur - reservedFiles) : 1;
}

}  // namespace server
