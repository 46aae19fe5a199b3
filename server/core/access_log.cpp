#include "server/core/access_log.h"

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>

namespace server {

namespace {

constexpr std::size_t maxLoggedPath = 200;
// How long the destructor waits for a sink that takes nothing.
constexpr std::chrono::seconds lastWrite{2};
// Lines gather this long, or to this size, before the log's thread is woken to write them: one
// wake-up per request costs each a context switch on the io threads' processors, and with a
// thousand connections those switches are what the slowest replies wait on.
constexpr std::chrono::milliseconds gatherTime{20};
constexpr std::size_t gatherBytes = 64 * 1024;

// Paths come from the client: escape anything that could forge a second line or a terminal
// control sequence.
void appendPrintable(std::string& line, std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    if (text.empty()) text = "-";
    for (std::size_t i = 0; i < text.size() && i < maxLoggedPath; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte > 0x20 && byte < 0x7F && byte != '\\') {
            line.push_back(static_cast<char>(byte));
        } else {
            line.append("\\x").push_back(hex[byte >> 4]);
            line.push_back(hex[byte & 0x0F]);
        }
    }
    if (text.size() > maxLoggedPath) line.append("...");
}

std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

void AccessLog::request(std::string_view method, std::string_view path, int status, std::chrono::microseconds took) {
    std::string line = timestamp();
    line.push_back(' ');
    appendPrintable(line, method);
    line.push_back(' ');
    appendPrintable(line, path);
    char tail[48];
    std::snprintf(tail, sizeof tail, " %d %.3fms\n", status, static_cast<double>(took.count()) / 1000.0);
    line.append(tail);
    writeLine(line);
}

void AccessLog::note(std::string_view message) {
    std::string line = timestamp();
    line.append(" ").append(message).append("\n");
    writeLine(line);
}

struct AccessLog::Buffer {
    std::FILE* sink;
    const std::size_t limit;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable drained;
    std::string pending;
    std::uint64_t dropped = 0;
    std::uint64_t unreported = 0;
    bool writing = false;
    bool stopping = false;
    bool flushing = false;

    // Straight to the file, not through stdio: a write stuck on a full pipe then holds no lock
    // that the process's exit would wait for when it flushes its streams.
    void writeAll(std::string_view text) const {
        const int fd = fileno(sink);
        while (!text.empty()) {
            const ssize_t wrote = ::write(fd, text.data(), text.size());
            if (wrote < 0 && errno == EINTR) continue;
            // A closed or broken sink: what is left is lost, as nobody can read it.
            if (wrote <= 0) return;
            text.remove_prefix(static_cast<std::size_t>(wrote));
        }
    }

    // On the log's thread: one write for whatever gathered meanwhile.
    void run() {
        std::string batch;
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || flushing || !pending.empty() || unreported > 0; });
            wake.wait_for(lock, gatherTime, [this] { return stopping || flushing || pending.size() >= gatherBytes; });
            if (pending.empty() && unreported == 0) {
                flushing = false;
                drained.notify_all();
                if (stopping) return;
                continue;
            }
            flushing = false;
            batch.swap(pending);
            if (unreported > 0) {
                batch += timestamp() + " " + std::to_string(unreported) +
                         " log lines dropped: the log's reader did not keep up\n";
                unreported = 0;
            }
            writing = true;
            lock.unlock();
            writeAll(batch);
            batch.clear();
            lock.lock();
            writing = false;
            drained.notify_all();
        }
    }
};

AccessLog::AccessLog(std::FILE* out, std::size_t maxBufferedBytes)
    : buffer(std::make_shared<Buffer>(out, maxBufferedBytes)) {
    std::thread([shared = buffer] { shared->run(); }).detach();
}

AccessLog::~AccessLog() {
    {
        std::lock_guard lock(buffer->mutex);
        buffer->stopping = true;
    }
    buffer->wake.notify_one();
    // The thread ends by itself once it has written everything; one stuck on a sink that takes
    // nothing keeps its share of the buffer, so leaving it behind frees nothing it uses.
    flush();
}

void AccessLog::flush() {
    std::unique_lock lock(buffer->mutex);
    buffer->flushing = true;
    buffer->wake.notify_one();
    buffer->drained.wait_for(lock, lastWrite,
                             [this] { return buffer->pending.empty() && !buffer->writing && buffer->unreported == 0; });
}

std::uint64_t AccessLog::dropped() const {
    std::lock_guard lock(buffer->mutex);
    return buffer->dropped;
}

void AccessLog::writeLine(std::string_view text) {
    {
        std::lock_guard lock(buffer->mutex);
        if (buffer->pending.size() + text.size() > buffer->limit) {
            ++buffer->dropped;
            ++buffer->unreported;
            return;
        }
        // The thread is woken for the first line, which it then waits a moment after, and for
        // the line that fills a batch.
        const std::size_t before = buffer->pending.size();
        buffer->pending.append(text);
        if (before != 0 && (before >= gatherBytes || buffer->pending.size() < gatherBytes)) return;
    }
    buffer->wake.notify_one();
}

}  // namespace server
