#include "server/failure_window.h"

#include <algorithm>
#include <iterator>

FailureWindow::FailureWindow(std::size_t failureLimit, std::chrono::seconds length, std::size_t keyLimit)
    : limit(failureLimit), window(length), maxKeys(std::max<std::size_t>(1, keyLimit)) {}

void FailureWindow::prune(Entry& entry, Clock::time_point now) const {
    while (!entry.failures.empty() && now - entry.failures.front() >= window) entry.failures.pop_front();
}

bool FailureWindow::blocked(std::string_view key, Clock::time_point now, bool countInFlight) {
    if (limit == 0) return false;
    const auto at = entries.find(std::string(key));
    if (at == entries.end()) return false;
    prune(at->second, now);
    // Checks under way count only once the key has failed: a class logging in together on one
    // shared name, with the right password, is never turned away for being many.
    const std::size_t failures = at->second.failures.size();
    const std::size_t counted = failures + (countInFlight && failures > 0 ? at->second.inFlight : 0);
    const bool result = counted >= limit;
    dropIfEmpty(at);
    return result;
}

FailureWindow::Entry& FailureWindow::touch(std::string_view key) {
    auto at = entries.find(std::string(key));
    if (at != entries.end()) {
        byAge.splice(byAge.end(), byAge, at->second.age);
        return at->second;
    }
    if (entries.size() >= maxKeys) {
        // The stalest key goes first: its failures are the oldest, most likely out of the window
        // already. Keys with an attempt under way stay, as their end() is still to come.
        for (auto it = byAge.begin(); it != byAge.end() && entries.size() >= maxKeys;) {
            const auto found = entries.find(*it);
            ++it;
            if (found->second.inFlight == 0) {
                byAge.erase(found->second.age);
                entries.erase(found);
            }
        }
    }
    byAge.emplace_back(key);
    Entry& entry = entries[byAge.back()];
    entry.age = std::prev(byAge.end());
    return entry;
}

void FailureWindow::begin(std::string_view key) {
    if (limit == 0) return;
    ++touch(key).inFlight;
}

void FailureWindow::end(std::string_view key, bool failed, Clock::time_point now) {
    if (limit == 0) return;
    Entry& entry = touch(key);
    if (entry.inFlight > 0) --entry.inFlight;
    if (failed) {
        entry.failures.push_back(now);
        if (entry.failures.size() > limit) entry.failures.pop_front();
    }
    prune(entry, now);
    dropIfEmpty(entries.find(std::string(key)));
}

void FailureWindow::forgive(std::string_view key) {
    const auto at = entries.find(std::string(key));
    if (at == entries.end()) return;
    at->second.failures.clear();
    dropIfEmpty(at);
}

void FailureWindow::dropIfEmpty(std::unordered_map<std::string, Entry>::iterator at) {
    if (at == entries.end() || !at->second.failures.empty() || at->second.inFlight != 0) return;
    byAge.erase(at->second.age);
    entries.erase(at);
}
