#pragma once
// The game's diagnostic output: one plain line a message, no prefix, to standard error and to any
// listener (a log file, the trace, a test).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view line);

// Listeners see every line after it was written to standard error.
using LogListener = std::function<void(const std::string&)>;
int addLogListener(LogListener listener);
void removeLogListener(int id);

// Tests and headless runs can keep standard error quiet; listeners still get every line.
void setLogToStderr(bool on);

// Collects the lines written while it lives (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    int count(std::string_view line) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    int id_;
};

}  // namespace engine
