/*
 * Lets cpp-httplib serve a request that is already held in memory. Reads advance readPos through
 * input, writes append to output, which reply() hands out afterwards, and the address getters
 * return what the constructor was given.
 */
#include "server/replay_stream.h"

#include <algorithm>
#include <cstring>

ReplayStream::ReplayStream(std::string request, std::string remoteAddress, int remotePortNumber,
                           std::string localAddress, int localPortNumber)
    : input(std::move(request)),
      remoteIp(std::move(remoteAddress)),
      remotePort(remotePortNumber),
      localIp(std::move(localAddress)),
      localPort(localPortNumber) {}

bool ReplayStream::is_readable() const { return readPos < input.size(); }

bool ReplayStream::is_writable() const { return true; }

ssize_t ReplayStream::read(char* ptr, size_t size) {
    // readPos never passes input.size(), so the subtraction cannot wrap. With 10 bytes left, a
    // read of 4096 returns 10 and the next returns 0, the end of the stream.
    const std::size_t count = std::min(size, input.size() - readPos);
    std::memcpy(ptr, input.data() + readPos, count);
    readPos += count;
    return static_cast<ssize_t>(count);
}

ssize_t ReplayStream::write(const char* ptr, size_t size) {
    output.append(ptr, size);
    return static_cast<ssize_t>(size);
}

void ReplayStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = remoteIp;
    port = remotePort;
}

void ReplayStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = localIp;
    port = localPort;
}

socket_t ReplayStream::socket() const { return INVALID_SOCKET; }
