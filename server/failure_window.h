#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

// Wrong logins per key (a user name, or a client address) within a sliding window. A key is
// blocked while it has `limit` failures younger than the window. Once a key has failed, attempts
// still being checked may count as well, so a burst of guesses sent at once cannot all slip in
// before the first is known to be wrong. At most `maxKeys` keys are kept: when full, the key touched longest ago
// that has nothing in flight is forgotten first, so memory stays bounded under any flood.
class FailureWindow {
public:
    using Clock = std::chrono::steady_clock;

    FailureWindow(std::size_t limit, std::chrono::seconds window, std::size_t maxKeys);

    // limit 0 never blocks.
    bool blocked(std::string_view key, Clock::time_point now, bool countInFlight);
    void begin(std::string_view key);
    // Ends an attempt begun with begin(); a failed one is remembered for the window.
    void end(std::string_view key, bool failed, Clock::time_point now);
    // A success: the key's failures are forgiven.
    void forgive(std::string_view key);

    std::size_t keys() const { return entries.size(); }

private:
    struct Entry {
        std::deque<Clock::time_point> failures;  // oldest first, at most `limit`
        std::size_t inFlight = 0;
        std::list<std::string>::iterator age;
    };

    Entry& touch(std::string_view key);
    void prune(Entry& entry, Clock::time_point now) const;
    void dropIfEmpty(std::unordered_map<std::string, Entry>::iterator at);

    const std::size_t limit;
    const std::chrono::seconds window;
    const std::size_t maxKeys;
    std::unordered_map<std::string, Entry> entries;
    // Keys from least to most recently touched.
    std::list<std::string> byAge;
};
