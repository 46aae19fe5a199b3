#include "engine/app/trace_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {

namespace {

// The traces open at once (a program has one; a test may have a few), for the signal handler,
// which cannot take a lock or walk a container that may be changing under it.
constexpr int maxOpen = 8;
std::atomic<TraceFile*> openTraces[maxOpen];

void flushOpenTraces() noexcept {
    for (auto& slot : openTraces)
        if (TraceFile* t = slot.load(std::memory_order_acquire)) t->flushFromSignal();
}

#ifndef __EMSCRIPTEN__
// The signals that end a program with what it has not yet written still in memory.
constexpr int endingSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTERM, SIGINT, SIGHUP};
struct sigaction previousAction[NSIG];

// Set while a handler before ours runs: one that hands the signal back to ours must not go round.
volatile sig_atomic_t handingOn = 0;

void onEndingSignal(int sig, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    flushOpenTraces();
    const struct sigaction& previous = previousAction[sig];
    if (handingOn) {
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigaction(sig, &plain, nullptr);
        raise(sig);
    } else if (previous.sa_flags & SA_SIGINFO) {
        handingOn = 1;
        previous.sa_sigaction(sig, info, context);
        handingOn = 0;
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        handingOn = 1;
        previous.sa_handler(sig);
        handingOn = 0;
    } else {
        // The signal's own ending (its exit status, a core dump): it stays blocked until this
        // handler returns, and a fault's instruction faults again, both now under the default.
        sigaction(sig, &previous, nullptr);
        raise(sig);
    }
    errno = savedErrno;
}

// Ours goes on top of whatever is there as a trace opens: a handler set since the last one was
// opened is handed the signal after ours.
void installHandlers() {
    for (int sig : endingSignals) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0) continue;
        if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == onEndingSignal) continue;
        // An ignored signal (nohup's SIGHUP) stays ignored.
        if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) continue;
        previousAction[sig] = current;
        struct sigaction ours {};
        ours.sa_sigaction = onEndingSignal;
        sigemptyset(&ours.sa_mask);
        ours.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
        sigaction(sig, &ours, nullptr);
    }
}

// While the program itself writes and empties the buffer, a handler on the same thread must not
// come in between (it would wait for the program forever); one on another thread waits.
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int sig : endingSignals) sigaddset(&held, sig);
        pthread_sigmask(SIG_BLOCK, &held, &before_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};
#else
void installHandlers() {}
// The page has one thread and no signals to hold.
struct EndingSignalsHeld {
    EndingSignalsHeld() {}
    ~EndingSignalsHeld() {}
};
#endif

}  // namespace

TraceFile::TraceFile(const std::string& path, std::size_t capacity)
    : buffer_(new char[capacity]), capacity_(capacity), lastWrite_(std::chrono::steady_clock::now()) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) throw TraceError("cannot write the trace file \"" + path + "\"");
    owner_ = static_cast<int>(::getpid());
    installHandlers();
    // A program that calls exit() with the trace still open leaves it whole as well.
    static std::once_flag once;
    std::call_once(once, [] { std::atexit(flushOpenTraces); });
    for (int i = 0; i < maxOpen && slot_ < 0; ++i) {
        TraceFile* none = nullptr;
        if (openTraces[i].compare_exchange_strong(none, this)) slot_ = i;
    }
}

TraceFile::~TraceFile() {
    flush();
    if (slot_ >= 0) {
        openTraces[slot_].store(nullptr, std::memory_order_release);
        // A handler on another thread that took it before it left the table finishes first.
        EndingSignalsHeld held;
        lock();
        unlock();
    }
    ::close(fd_);
}

void TraceFile::append(std::string_view bytes) {
#ifdef __EMSCRIPTEN__
    writeAll(bytes.data(), bytes.size());
#else
    // Only a trace without a place in the handler's table, or a line that could never fit, goes
    // to the file straight away.
    if (slot_ < 0 || bytes.size() > capacity_) {
        flush();
        EndingSignalsHeld held;
        lock();
        writeAll(bytes.data(), bytes.size());
        unlock();
        return;
    }
    if (bytes.size() > capacity_ - filled_.load(std::memory_order_relaxed)) flush();
    const std::size_t at = filled_.load(std::memory_order_relaxed);
    std::memcpy(buffer_.get() + at, bytes.data(), bytes.size());
    // A handler sees the line only once all of it is there.
    filled_.store(at + bytes.size(), std::memory_order_release);
    flushIfDue();
#endif
}

void TraceFile::flushIfDue() {
    if (std::chrono::steady_clock::now() - lastWrite_ >= std::chrono::seconds(1)) flush();
}

void TraceFile::flush() {
    EndingSignalsHeld held;
    lock();
    const std::size_t from = written_.load(std::memory_order_relaxed);
    const std::size_t to = filled_.load(std::memory_order_relaxed);
    if (to > from) writeAll(buffer_.get() + from, to - from);
    written_.store(0, std::memory_order_relaxed);
    filled_.store(0, std::memory_order_relaxed);
    unlock();
    lastWrite_ = std::chrono::steady_clock::now();
}

void TraceFile::flushFromSignal() noexcept {
    if (static_cast<int>(::getpid()) != owner_) return;
    lock();
    const std::size_t from = written_.load(std::memory_order_relaxed);
    const std::size_t to = filled_.load(std::memory_order_acquire);
    if (to > from) writeAll(buffer_.get() + from, to - from);
    // The program may go on (a handler before ours kept it alive): it must not write these again.
    written_.store(to, std::memory_order_relaxed);
    unlock();
}

bool TraceFile::writeAll(const char* data, std::size_t size) noexcept {
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void TraceFile::lock() noexcept {
    bool expected = false;
    while (!busy_.compare_exchange_weak(expected, true, std::memory_order_acquire)) expected = false;
}

void TraceFile::unlock() noexcept { busy_.store(false, std::memory_order_release); }

}  // namespace engine
