#pragma once

#include <chrono>
#include <string>
#include <string_view>

// A plain TCP connection to 127.0.0.1, for requests no HTTP client would send.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False once the server has closed or reset the connection.
    bool send(std::string_view data);
    // Everything the server sends until it closes, or until the time is up.
    std::string readAll(std::chrono::milliseconds limit);
    // The connection's own port, by which the kernel's tables tell it apart.
    int localPort() const;

private:
    int fd = -1;
};
