#pragma once
// The trace's file, written in large pieces: a whole level writes some hundred thousand lines,
// and a write to the disk for each made a headless run several times slower.
//
// Nothing of what was appended is lost: the rest is written when the file is closed, at exit,
// when a second has passed since the last write, and when the program dies of a signal (a crash,
// an abort, SIGTERM, SIGINT or SIGHUP). The signal's handler writes what is waiting straight from
// the memory it sits in and then hands the signal on to the handler that was there before (or
// ends the program as the signal would have), so a run that dies still leaves every line it
// wrote. In the browser every line goes to the page's in-memory file at once: the test driver
// reads it while the game runs.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct TraceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TraceFile {
public:
    // Throws TraceError when the file cannot be made.
    explicit TraceFile(const std::string& path, std::size_t capacity = std::size_t{1} << 20);
    ~TraceFile();
    TraceFile(const TraceFile&) = delete;
    TraceFile& operator=(const TraceFile&) = delete;

    // Bytes to add at the end; they reach the file within a second.
    void append(std::string_view bytes);
    // Writes what is waiting now.
    void flush();
    // Writes what is waiting once a second has passed since the last write: called every frame,
    // so that a quiet stretch of a run does not keep its last lines from a reader.
    void flushIfDue();

    // What the crash handler does for each open trace: writes what is waiting. Safe in a signal
    // handler; not to be called otherwise.
    void flushFromSignal() noexcept;

private:
    // Writes all of `data`, whatever the file takes at a time. False when the disk refuses.
    bool writeAll(const char* data, std::size_t size) noexcept;
    void lock() noexcept;
    void unlock() noexcept;

    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;
    [[maybe_unused]] std::size_t capacity_;  // the page writes each line at once
    // The bytes of buffer_ filled, and those of them already in the file. Only the holder of
    // busy_ writes to the file or moves written_; filled_ grows as lines are appended.
    std::atomic<std::size_t> filled_{0};
    std::atomic<std::size_t> written_{0};
    std::atomic<bool> busy_{false};
    std::chrono::steady_clock::time_point lastWrite_;
    int slot_ = -1;
    int owner_ = 0;  // the process that opened it: a forked child leaves the parent's file alone
};

}  // namespace engine
