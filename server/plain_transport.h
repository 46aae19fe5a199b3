#pragma once

#include "server/transport.h"

// Cleartext HTTP straight on the socket; also the waiting primitive the TLS transport uses.
class PlainTransport : public Transport {
public:
    PlainTransport(int socket, int stopEvent) : fd(socket), stopFd(stopEvent) {}

    Io handshake(Clock::time_point) override { return Io::ok; }
    Io receive(std::string& inbox, std::size_t maxBytes, Clock::time_point deadline, bool interruptible) override;
    Io sendAll(std::string_view data, Clock::time_point deadline) override;
    void finishSending() override;

    // Waits until the socket is ready for `events` (POLLIN / POLLOUT).
    static Io waitFor(int fd, short events, Clock::time_point deadline, int stopFd);

private:
    int fd;
    int stopFd;
};
