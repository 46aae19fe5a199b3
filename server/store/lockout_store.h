#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// Wrong logins, kept where every server process of one store sees them: with N servers on one
// database a guesser gets the same 5 tries as with one, whichever server each guess reaches.
// Each failure is a row (a name's and an address's), so failures recorded at once by two servers
// both count; rows outside the window are deleted a few at a time as new ones are written.
// An address's row names the name too, so that a child who gets in takes back the failure it
// cost its school's address: what stays counted there is what nobody made good.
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
    // A success: the name's failures are forgiven, and the address's failures of that name (not
    // the address's others).
    virtual void forgive(const Keys& keys) = 0;

protected:
    // The key of an address's failure of one name, and the range that holds all of the address's.
    static std::string addressRowKey(std::string_view address, std::string_view name) {
        return std::string(address) + '\n' + std::string(name);
    }
    static std::string addressRowsFrom(std::string_view address) { return std::string(address) + '\n'; }
    static std::string addressRowsBelow(std::string_view address) { return std::string(address) + '\x0b'; }
};

}  // namespace server
