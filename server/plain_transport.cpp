#include "server/plain_transport.h"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

Transport::Io PlainTransport::waitFor(int fd, short events, Clock::time_point deadline, int stopFd) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Io::timedOut;
        pollfd fds[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, stopFd >= 0 ? 2 : 1, static_cast<int>(std::min<long long>(left, 60'000)));
        if (ready < 0) {
            if (errno == EINTR) continue;
            return Io::failed;
        }
        if (ready == 0) continue;
        if (fds[0].revents != 0) return Io::ok;  // errors and hang-ups show on the next read or write
        if (stopFd >= 0 && fds[1].revents != 0) return Io::stopped;
    }
}

Transport::Io PlainTransport::receive(std::string& inbox, std::size_t maxBytes, Clock::time_point deadline,
                                      bool interruptible) {
    char buffer[16 * 1024];
    const std::size_t want = std::min(maxBytes, sizeof buffer);
    for (;;) {
        const ssize_t got = ::recv(fd, buffer, want, 0);
        if (got > 0) {
            inbox.append(buffer, static_cast<std::size_t>(got));
            return Io::ok;
        }
        if (got == 0) return Io::closed;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return Io::failed;
        const Io waited = waitFor(fd, POLLIN, deadline, interruptible ? stopFd : -1);
        if (waited != Io::ok) return waited;
    }
}

Transport::Io PlainTransport::sendAll(std::string_view data, Clock::time_point deadline) {
    while (!data.empty()) {
        const ssize_t sent = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            data.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return Io::failed;
        const Io waited = waitFor(fd, POLLOUT, deadline, -1);
        if (waited != Io::ok) return waited;
    }
    return Io::ok;
}

void PlainTransport::finishSending() { ::shutdown(fd, SHUT_WR); }
