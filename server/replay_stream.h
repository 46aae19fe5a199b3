#pragma once

#include <httplib.h>

#include <string>

// What cpp-httplib reads and writes for one request: the vetted head and the complete body,
// already in memory, and the reply, kept until the request is done so it leaves in one send.
// The library never touches the socket, so none of its unbounded reads can happen.
class ReplayStream : public httplib::Stream {
public:
    ReplayStream(std::string request, std::string remoteIp, int remotePort, std::string localIp, int localPort);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    // There is no socket behind the replay; the library only compares it with FD_SETSIZE.
    socket_t socket() const override;

    const std::string& reply() const { return output; }

private:
    std::string input;
    std::size_t readPos = 0;
    std::string output;
    std::string remoteIp;
    int remotePort;
    std::string localIp;
    int localPort;
};
