/*
 * Runs TLS over a non-blocking socket. Handshake, receive and send share one loop: try the OpenSSL
 * call, let settle() wait for what it asked for, and try again until it succeeds or the wait ends
 * otherwise. The handshake has to return ok before data moves.
 */
#include "server/tls_transport.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>

#include "server/plain_transport.h"
#include "server/tls_context.h"

TlsTransport::TlsTransport(const TlsContext& context, int socket, int stopEvent)
    : ssl(SSL_new(context.handle())), fd(socket), stopFd(stopEvent) {
    // SSL_set_fd does not hand over the descriptor: SSL_free leaves it open, and closing it is up
    // to the caller.
    if (ssl != nullptr) SSL_set_fd(ssl, fd);
}

TlsTransport::~TlsTransport() { SSL_free(ssl); }

// Must directly follow the failed call on this thread, because SSL_get_error also looks at the
// error queue. Io::ok means "try the same call again", not that data has moved. TLS may need to
// read in order to write, so the wait direction comes from OpenSSL, not from the caller.
Transport::Io TlsTransport::settle(int result, Clock::time_point deadline, int stopEvent) {
    switch (SSL_get_error(ssl, result)) {
        case SSL_ERROR_WANT_READ:
            return PlainTransport::waitFor(fd, POLLIN, deadline, stopEvent);
        case SSL_ERROR_WANT_WRITE:
            return PlainTransport::waitFor(fd, POLLOUT, deadline, stopEvent);
        case SSL_ERROR_ZERO_RETURN:
            return Io::closed;
        default:
            // The error queue is per thread and request threads are reused: leave it empty.
            ERR_clear_error();
            return Io::failed;
    }
}

Transport::Io TlsTransport::handshake(Clock::time_point deadline) {
    // A failed SSL_new in the constructor is reported here.
    if (ssl == nullptr) return Io::failed;
    for (;;) {
        const int result = SSL_accept(ssl);
        if (result == 1) return Io::ok;
        const Io waited = settle(result, deadline, stopFd);
        if (waited != Io::ok) return waited;
    }
}

Transport::Io TlsTransport::receive(std::string& inbox, std::size_t maxBytes, Clock::time_point deadline,
                                    bool interruptible) {
    char buffer[16 * 1024];
    // A maxBytes of 100000 still reads at most 16384 bytes in one call.
    const std::size_t want = std::min(maxBytes, sizeof buffer);
    for (;;) {
        std::size_t got = 0;
        const int result = SSL_read_ex(ssl, buffer, want, &got);
        if (result == 1) {
            inbox.append(buffer, got);
            return Io::ok;
        }
        const Io waited = settle(result, deadline, interruptible ? stopFd : -1);
        if (waited != Io::ok) return waited;
    }
}

Transport::Io TlsTransport::sendAll(std::string_view data, Clock::time_point deadline) {
    while (!data.empty()) {
        std::size_t sent = 0;
        const int result = SSL_write_ex(ssl, data.data(), data.size(), &sent);
        if (result == 1) {
            data.remove_prefix(sent);
            continue;
        }
        // data is unchanged after a wait, as OpenSSL expects the same bytes when a write is
        // retried. The -1 keeps a server shutdown from interrupting a reply.
        const Io waited = settle(result, deadline, -1);
        if (waited != Io::ok) return waited;
    }
    return Io::ok;
}

void TlsTransport::finishSending() {
    // One close_notify without waiting for the peer's; then end the TCP stream as well.
    SSL_shutdown(ssl);
    ERR_clear_error();
    ::shutdown(fd, SHUT_WR);
}
