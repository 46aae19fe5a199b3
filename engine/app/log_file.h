#pragma once
// --log FILE: every log line also goes to a file, one line each, as it is written.
#include <fstream>
#include <stdexcept>
#include <string>

namespace engine {

struct LogFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class LogFile {
public:
    // Starts a new file (an old one is replaced); throws LogFileError when it cannot be made.
    explicit LogFile(const std::string& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    std::ofstream out_;
    int listener_ = 0;
};

}  // namespace engine
