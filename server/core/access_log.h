#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

namespace server {

// One line per request: method, path, status and time taken. Nothing of the query, the
// headers or the body is written, so no user name or password can reach the log.
//
// Lines go into a bounded buffer that a thread of the log's own writes out, so a request never
// waits on the sink: a standard error on a pipe nobody reads must not stop the service. When the
// buffer is full, lines are dropped and counted, and the count is written once the sink takes
// lines again.
class AccessLog {
public:
    // Throws std::system_error when its thread cannot start.
    explicit AccessLog(std::FILE* out, std::size_t maxBufferedBytes = 1024 * 1024);
    // Writes what is buffered, waiting a moment at most for a sink that takes nothing.
    ~AccessLog();
    AccessLog(const AccessLog&) = delete;
    AccessLog& operator=(const AccessLog&) = delete;

    void request(std::string_view method, std::string_view path, int status, std::chrono::microseconds took);
    // Start, stop and failures of the service itself.
    void note(std::string_view message);

    // Waits, a moment at most, until what is buffered has been written.
    void flush();

    // Lines dropped so far because the buffer was full.
    std::uint64_t dropped() const;

private:
    struct Buffer;
    void writeLine(std::string_view text);

    // Shared with the writing thread, which may outlive the log when the sink never drains.
    std::shared_ptr<Buffer> buffer;
};

}  // namespace server
