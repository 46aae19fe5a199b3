#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// One accepted connection, plain or TLS, on a non-blocking socket. Every wait has a deadline,
// so a client that stalls or trickles cannot hold a request thread for longer than that.
class Transport {
public:
    using Clock = std::chrono::steady_clock;
    enum class Io { ok, closed, timedOut, stopped, failed };

    virtual ~Transport() = default;

    virtual Io handshake(Clock::time_point deadline) = 0;
    // Appends at most maxBytes to inbox once something has arrived. When interruptible, a
    // server shutdown ends the wait with `stopped`.
    virtual Io receive(std::string& inbox, std::size_t maxBytes, Clock::time_point deadline, bool interruptible) = 0;
    virtual Io sendAll(std::string_view data, Clock::time_point deadline) = 0;
    // Ends our side of the stream; reads still work, so a refused client's reply is not lost.
    virtual void finishSending() = 0;
};
