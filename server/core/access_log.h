#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string_view>

namespace server {

// One line per request: method, path, status and time taken. Nothing of the query, the
// headers or the body is written, so no user name or password can reach the log.
class AccessLog {
public:
    explicit AccessLog(std::FILE* out) : sink(out) {}

    void request(std::string_view method, std::string_view path, int status, std::chrono::microseconds took);
    // Start, stop and failures of the service itself.
    void note(std::string_view message);

private:
    void writeLine(std::string_view text);

    std::FILE* sink;
    std::mutex mutex;
};

}  // namespace server
