/*
 * Sends each line to standard error, unless switched off, and then to the listeners in order of
 * their ids. All functions share one state, and LogCapture is a listener that lives as long as its
 * object.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

namespace {
struct LogState {
    std::map<int, LogListener> listeners;
    int nextId = 1;
    bool toStderr = true;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void log(std::string_view line) {
    std::string text(line);
    if (state().toStderr) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    // A listener may remove itself while we call it, so walk a copy.
    auto listeners = state().listeners;
    // One removed by an earlier listener during this line still gets it.
    for (auto& [id, fn] : listeners) fn(text);
}

int addLogListener(LogListener listener) {
    int id = state().nextId++;
    state().listeners.emplace(id, std::move(listener));
    return id;
}

void removeLogListener(int id) { state().listeners.erase(id); }

void setLogToStderr(bool on) { state().toStderr = on; }

// lines_ is declared before id_, so it is ready before the listener is registered.
LogCapture::LogCapture() : id_(addLogListener([this](const std::string& l) { lines_.push_back(l); })) {}
LogCapture::~LogCapture() { removeLogListener(id_); }

int LogCapture::count(std::string_view line) const {
    return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace engine
