#pragma once

#include "server/transport.h"

struct ssl_st;
class TlsContext;

// HTTPS on a non-blocking socket: OpenSSL's want-read / want-write become deadline waits.
class TlsTransport : public Transport {
public:
    TlsTransport(const TlsContext& context, int socket, int stopEvent);
    ~TlsTransport() override;

    Io handshake(Clock::time_point deadline) override;
    Io receive(std::string& inbox, std::size_t maxBytes, Clock::time_point deadline, bool interruptible) override;
    Io sendAll(std::string_view data, Clock::time_point deadline) override;
    void finishSending() override;

private:
    // Turns an OpenSSL result into a wait, or into the end of the connection.
    Io settle(int result, Clock::time_point deadline, int stopEvent);

    ssl_st* ssl = nullptr;
    int fd;
    int stopFd;
};
