#include "server/http/http_connection.h"

#include <algorithm>
#include <array>
#include <boost/asio/bind_executor.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <chrono>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "server/core/access_log.h"
#include "server/http/client_socket.h"
#include "server/http/http_message.h"
#include "server/http/http_router.h"
#include "server/http/request_guard.h"

namespace server {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

using Clock = std::chrono::steady_clock;

// After a refusal or a last reply: how long, and how much, the client's leftover input is read
// and dropped, so that closing does not reset the connection before it has read the reply.
constexpr std::chrono::milliseconds drainTime{500};
constexpr std::size_t drainBytes = 1024 * 1024;
constexpr std::size_t drainChunk = 16 * 1024;
// The most a plain connection reads at once; a request larger than that arrives in several reads.
constexpr std::size_t readChunk = 16 * 1024;

std::chrono::microseconds since(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path as handlers compare it: %XX escapes decoded (a broken one is left as it is), so
// "/%2e%2e/" is seen for the "/../" it means.
std::string decodedPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string path;
    path.reserve(target.size());
    for (std::size_t i = 0; i < target.size(); ++i) {
        if (target[i] == '%' && i + 2 < target.size()) {
            const int high = hexValue(target[i + 1]);
            const int low = hexValue(target[i + 2]);
            if (high >= 0 && low >= 0) {
                path.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        path.push_back(target[i]);
    }
    return path;
}

// The vetted head and body, parsed into what handlers see. False on what the parser refuses.
bool parseRequest(const std::string& text, HttpRequest& request, bool& keepAlive) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(RequestGuard::maxHeadBytes * 2));
    parser.body_limit(RequestGuard::maxBodyBytes);
    parser.eager(true);
    error_code ec;
    asio::const_buffer rest(text.data(), text.size());
    while (!parser.is_done()) {
        const std::size_t used = parser.put(rest, ec);
        if (ec == http::error::need_more && rest.size() == used) {
            parser.put_eof(ec);
            if (ec || !parser.is_done()) return false;
            break;
        }
        if (ec && ec != http::error::need_more) return false;
        rest += used;
        if (used == 0 && !parser.is_done()) return false;
    }
    auto message = parser.release();
    request.method = std::string(message.method_string());
    request.target = std::string(message.target());
    request.path = decodedPath(request.target);
    for (const auto& field : message) {
        request.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    request.body = std::move(message.body());
    keepAlive = message.keep_alive();
    return true;
}

std::string refusal(int status) {
    return "HTTP/1.1 " + std::to_string(status) + " " +
           std::string(http::obsolete_reason(static_cast<http::status>(status))) +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

template <class Stream>
class Connection final : public HttpSession {
    static constexpr bool secure = !std::is_same_v<Stream, tcp::socket>;

public:
    template <class... Args>
    Connection(HttpHub& connectionHub, Args&&... args)
        : hub(connectionHub), stream(std::forward<Args>(args)...), timer(stream.get_executor()) {
        error_code ignored;
        socket().set_option(tcp::no_delay(true), ignored);
        // Plain reads happen only once the socket is readable, and must not block then.
        socket().non_blocking(true, ignored);
        fd = socket().native_handle();
        const auto peer = socket().remote_endpoint(ignored);
        if (!ignored) remoteAddress = peer.address().to_string();
    }

    ~Connection() override { hub.leave(this); }

    // Listed only now that it is owned: a shutdown on another thread takes it from the list with
    // weak_from_this(), which make_shared sets after the constructor.
    void start() override {
        hub.enter(this);
        asio::post(stream.get_executor(), [self = shared()] { self->begin(); });
    }

    void stop() override {
        asio::post(stream.get_executor(), [self = shared()] {
            // Nothing of a next request has arrived: nobody waits on this connection.
            if (self->phase == Phase::idle || self->phase == Phase::handshake) self->close();
        });
    }

private:
    enum class Phase { handshake, idle, head, body, handling, writing, closing, closed };
    using Step = void (Connection::*)(const error_code&);

    std::shared_ptr<Connection> shared() { return std::static_pointer_cast<Connection>(shared_from_this()); }

    tcp::socket& socket() {
        if constexpr (secure) {
            return stream.next_layer();
        } else {
            return stream;
        }
    }

    void begin() {
        if constexpr (secure) {
            phase = Phase::handshake;
            arm(Clock::now() + hub.limits.headTimeout);
            stream.async_handshake(asio::ssl::stream_base::server, [self = shared()](const error_code& ec) {
                if (self->phase == Phase::closed) return;
                if (ec) return self->close();
                self->awaitRequest();
            });
        } else {
            awaitRequest();
        }
    }

    // Deadlines: one timer, re-armed for each wait; when it fires the wait in progress is
    // cancelled and its handler sees timedOut.
    void arm(Clock::time_point deadline) {
        timedOut = false;
        const auto mine = ++generation;
        timer.expires_at(deadline);
        timer.async_wait([self = shared(), mine](const error_code& ec) {
            if (ec || mine != self->generation || self->phase == Phase::closed) return;
            self->timedOut = true;
            error_code ignored;
            self->socket().cancel(ignored);
        });
    }

    void disarm() {
        ++generation;
        timer.cancel();
    }

    // Appends at most limit bytes to inbox once some have arrived, then calls step.
    void readSome(std::size_t limit, Step step) {
        if constexpr (secure) {
            const std::size_t old = inbox.size();
            inbox.resize(old + limit);
            stream.async_read_some(asio::buffer(inbox.data() + old, limit),
                                   [self = shared(), old, step](const error_code& ec, std::size_t got) {
                                       if (self->phase == Phase::closed) return;
                                       self->inbox.resize(old + got);
                                       ((*self).*step)(ec);
                                   });
        } else {
            stream.async_wait(tcp::socket::wait_read, [self = shared(), limit, step](const error_code& ec) {
                if (self->phase == Phase::closed) return;
                if (ec) return ((*self).*step)(ec);
                // Read into the thread's buffer and keep only what arrived: growing the inbox to
                // the limit first would allocate and clear kilobytes for a request of a few hundred.
                thread_local std::array<char, readChunk> scratch;
                error_code readError;
                const std::size_t got =
                    self->stream.read_some(asio::buffer(scratch.data(), std::min(limit, scratch.size())), readError);
                if (!readError) self->inbox.append(scratch.data(), got);
                if (readError == asio::error::would_block || readError == asio::error::try_again) {
                    return self->readSome(limit, step);
                }
                ((*self).*step)(readError);
            });
        }
    }

    void awaitRequest() {
        // Accepted just as the server began to stop, before it could be told: nothing to wait for.
        if (inbox.empty() && hub.stopping()) return close();
        if (inbox.empty()) {
            // Idle: give back what the last request needed, so that thousands of idle
            // connections cost next to nothing.
            std::string().swap(inbox);
            phase = Phase::idle;
            arm(Clock::now() + hub.limits.idleTimeout);
        } else {
            // A pipelined request is already here: its head deadline runs from now.
            phase = Phase::head;
            startedAt = Clock::now();
            arm(startedAt + hub.limits.headTimeout);
        }
        inspectHead();
    }

    void inspectHead() {
        using Kind = RequestGuard::Verdict::Kind;
        if (inbox.empty()) return readSome(RequestGuard::maxHeadBytes + 1, &Connection::onHeadBytes);
        verdict = RequestGuard::inspect(inbox);
        if (verdict.kind == Kind::needMore) {
            return readSome(RequestGuard::maxHeadBytes + 1 - inbox.size(), &Connection::onHeadBytes);
        }
        if (verdict.kind == Kind::refuse) return refuse(verdict.status);
        const std::size_t total = verdict.headBytes + verdict.bodyBytes;
        if (inbox.size() >= total) return dispatch();
        phase = Phase::body;
        arm(Clock::now() + hub.limits.bodyTimeout);
        if (!verdict.expectContinue) return readBody();
        static const std::string proceed = "HTTP/1.1 100 Continue\r\n\r\n";
        asio::async_write(stream, asio::buffer(proceed), [self = shared()](const error_code& ec, std::size_t) {
            if (self->phase == Phase::closed) return;
            if (ec) return self->close();
            self->readBody();
        });
    }

    void onHeadBytes(const error_code& ec) {
        if (ec) {
            // An idle connection that times out, or whose client goes, just closes.
            if (phase == Phase::head && timedOut) return refuse(408);
            return close();
        }
        if (phase == Phase::idle) {
            phase = Phase::head;
            startedAt = Clock::now();
            arm(startedAt + hub.limits.headTimeout);
        }
        inspectHead();
    }

    void readBody() {
        const std::size_t total = verdict.headBytes + verdict.bodyBytes;
        readSome(total - inbox.size(), &Connection::onBodyBytes);
    }

    void onBodyBytes(const error_code& ec) {
        if (ec) {
            if (timedOut) return refuse(408);
            return close();
        }
        if (inbox.size() >= verdict.headBytes + verdict.bodyBytes) return dispatch();
        readBody();
    }

    void dispatch() {
        disarm();
        phase = Phase::handling;
        auto request = std::make_shared<HttpRequest>();
        std::string text = std::move(verdict.forwardedHead);
        text.append(inbox, verdict.headBytes, verdict.bodyBytes);
        bool keepAlive = false;
        if (!parseRequest(text, *request, keepAlive)) return refuse(400);
        inbox.erase(0, verdict.headBytes + verdict.bodyBytes);
        request->remoteAddress = remoteAddress;
        const bool last = ++served >= hub.limits.maxRequestsPerConnection || hub.stopping() || !keepAlive;
        // What memory alone answers is answered here: a hand-off to a worker and back costs
        // more than the answer itself, and a board served from its cache must not wait behind
        // logins that hold every worker. Whatever goes to another thread holds this connection
        // only inside a HomeCall, so it comes back here to be answered and to be let go: only
        // io threads ever drop a connection.
        const HttpRouter::Finish finish(
            stream.get_executor(), [self = shared(), request, last](HttpResponse response, std::exception_ptr error) {
                if (error) {
                    self->logFailure(error);
                    response = HttpResponse();
                    response.fail(500);
                }
                self->hub.log.request(request->method, request->path, response.status, since(self->startedAt));
                self->reply(*request, response, last);
            });
        HttpResponse quick;
        switch (hub.router.answerQuickly(*request, quick, finish, hub.log)) {
            case HttpRouter::Quick::answered:
                hub.log.request(request->method, request->path, quick.status, since(startedAt));
                return reply(*request, quick, last);
            case HttpRouter::Quick::started:
                return;
            case HttpRouter::Quick::declined:
                break;
        }
        request->clientGone = [fd = fd] { return clientSocket::hungUp(fd); };
        hub.workers.push([&router = hub.router, &log = hub.log, request, finish] {
            std::exception_ptr error;
            HttpResponse response;
            try {
                response = router.answer(*request, log);
            } catch (...) {
                error = std::current_exception();
            }
            finish(std::move(response), error);
        });
    }

    void logFailure(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            hub.log.note(std::string("request failed: ") + e.what());
        } catch (...) {
            hub.log.note("request failed: unknown");
        }
    }

    void reply(const HttpRequest& request, HttpResponse& response, bool last) {
        if (phase == Phase::closed) return;
        auto message = std::make_shared<http::response<http::string_body>>();
        message->version(11);
        message->result(static_cast<unsigned>(response.status));
        for (auto& [name, value] : response.headers) message->insert(name, value);
        // Every reply is what its Content-Type says, never what a browser might guess.
        message->set("X-Content-Type-Options", "nosniff");
        message->body() = std::move(response.body);
        message->keep_alive(!last);
        message->prepare_payload();
        // HEAD: the length GET would have, without the body.
        if (request.method == "HEAD") message->body().clear();
        phase = Phase::writing;
        arm(Clock::now() + hub.limits.writeTimeout);
        http::async_write(stream, *message, [self = shared(), message, last](const error_code& ec, std::size_t) {
            if (self->phase == Phase::closed) return;
            if (ec) return self->close();
            if (last || self->hub.stopping()) return self->closeGently();
            self->awaitRequest();
        });
    }

    void refuse(int status) {
        hub.log.request(verdict.method, verdict.path, status, since(startedAt));
        auto text = std::make_shared<std::string>(refusal(status));
        phase = Phase::writing;
        arm(Clock::now() + hub.limits.writeTimeout);
        asio::async_write(stream, asio::buffer(*text), [self = shared(), text](const error_code& ec, std::size_t) {
            if (self->phase == Phase::closed) return;
            if (ec) return self->close();
            self->closeGently();
        });
    }

    // Closing with unread input makes the kernel send a reset, which can destroy the reply before
    // the client reads it. So: end our side, then read and drop a bounded amount of whatever the
    // client is still sending.
    void closeGently() {
        phase = Phase::closing;
        arm(Clock::now() + drainTime);
        if constexpr (secure) {
            stream.async_shutdown([self = shared()](const error_code&) { self->close(); });
        } else {
            error_code ignored;
            socket().shutdown(tcp::socket::shutdown_send, ignored);
            inbox.clear();
            readSome(drainChunk, &Connection::onDrained);
        }
    }

    void onDrained(const error_code& ec) {
        dropped += inbox.size();
        inbox.clear();
        if (ec || dropped >= drainBytes) return close();
        readSome(drainChunk, &Connection::onDrained);
    }

    void close() {
        if (phase == Phase::closed) return;
        phase = Phase::closed;
        disarm();
        error_code ignored;
        socket().close(ignored);
        std::string().swap(inbox);
    }

    HttpHub& hub;
    Stream stream;
    asio::steady_timer timer;
    int fd = -1;
    std::string remoteAddress;
    Phase phase = Phase::idle;
    bool timedOut = false;
    unsigned generation = 0;
    std::string inbox;
    RequestGuard::Verdict verdict;
    Clock::time_point startedAt = Clock::now();
    std::size_t served = 0;
    std::size_t dropped = 0;
};

}  // namespace

namespace httpConnection {

std::shared_ptr<HttpSession> plain(tcp::socket socket, HttpHub& hub) {
    return std::make_shared<Connection<tcp::socket>>(hub, std::move(socket));
}

std::shared_ptr<HttpSession> tls(tcp::socket socket, asio::ssl::context& context, HttpHub& hub) {
    return std::make_shared<Connection<asio::ssl::stream<tcp::socket>>>(hub, std::move(socket), context);
}

}  // namespace httpConnection

}  // namespace server
