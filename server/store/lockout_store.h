#pragma once

#include <chrono>
#include <cstddef>
#include <string_view>

namespace server {

// Wrong logins, kept where every server process of one store sees them: with N servers on one
// database a guesser gets the same 5 tries as with one, whichever server each guess reaches.
// Each failure is a row (a name's and an address's), so failures recorded at once by two servers
// both count; rows outside the window are deleted a few at a time as new ones are written.
class LockoutStore {
public:
    using Time = std::chrono::system_clock::time_point;

    // One login's keys. A kind whose limit is 0 (turned off) is neither read nor written.
    struct Keys {
        std::string_view name;
        std::size_t nameLimit = 0;
        std::string_view address;
        std::size_t addressLimit = 0;
    };

    struct Counts {
        std::size_t name = 0;
        std::size_t address = 0;
    };

    // How old a failure may be before it goes, and how many the store holds at most (the newest).
    struct Retention {
        Time expired;  // failures at or before this are out of the window
        std::size_t keep;
    };

    virtual ~LockoutStore() = default;

    // Failures of each key later than `since`, each counted up to its limit: one indexed query.
    virtual Counts recentFailures(const Keys& keys, Time since) = 0;
    // One failure of each key that has a limit; also deletes a bounded number of rows the
    // retention lets go. Returns once stored.
    virtual void addFailure(const Keys& keys, Time at, const Retention& retention) = 0;
    // A success: the name's failures are forgiven (the address's are not).
    virtual void forgiveName(std::string_view name) = 0;
};

}  // namespace server
