#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/store/lockout_store.h"

namespace server {

// Children choose short passwords, so guessing is cheap unless it is slowed: after `perName`
// wrong passwords for one name within the window, or `perAddress` from one client address,
// further logins for it are refused without a hash being computed, until the window has let the
// oldest of those failures go. A success forgives the name's failures and is never slowed.
//
// The failures live in the store, so every server process on it counts the same ones. Only the
// checks under way are this process's own: once a name has failed, they count against it too,
// so that a burst of guesses sent at once cannot all slip in before the first is known to be
// wrong.
class LoginThrottle {
public:
    // Wall-clock time, as the failures' times must mean the same to every process on the store.
    using Clock = std::chrono::system_clock;
    using Now = std::function<Clock::time_point()>;

    struct Limits {
        std::size_t perName = 5;      // 0: no limit
        std::size_t perAddress = 20;  // 0: no limit
        std::chrono::seconds window{600};
        // Failures the store keeps at most; past that the oldest go first.
        std::size_t maxStoredFailures = 1000000;
    };

    // One login being checked. Neither failed() nor succeeded(): it is not counted, as when the
    // password could not be checked at all.
    class Attempt {
    public:
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();

        // Locked out: answer as a wrong password, without checking it.
        bool refused() const { return lockedOut; }
        // Both return once the store has it; they throw DatabaseError when it cannot be stored.
        void failed();
        void succeeded();

    private:
        friend class LoginThrottle;
        Attempt(LoginThrottle* throttle, bool refused, std::string nameKey, std::string addressKey,
                bool nameHadFailures, std::uint64_t failuresSeen);
        void finish(bool failed, bool succeeded);

        LoginThrottle* owner;
        bool lockedOut;
        std::string name;
        std::string address;
        bool nameHadFailures;
        std::uint64_t failuresSeen;
    };

    LoginThrottle(const Limits& limits, LockoutStore& store, Now now = Clock::now);

    // One indexed query of the store, unless both limits are off. Throws DatabaseError when the
    // store does not answer.
    Attempt attempt(std::string_view name, std::string_view clientAddress);

    // The part of an address that one client controls: IPv4 whole, IPv6 its /64 (one home or
    // school network gets a whole /64, so single addresses of it would cost a guesser nothing).
    static std::string addressKey(std::string_view address);

private:
    // A name's checks under way in this process; gone when none is.
    struct Checks {
        std::size_t running = 0;
        // Failures of the name this process has stored while some check of it ran.
        std::uint64_t failuresStored = 0;
    };

    LockoutStore::Keys keys(std::string_view name, std::string_view address) const;
    // Ends one check of the name; returns whether this process stored a failure of it since
    // `failuresSeen`.
    bool endCheck(const std::string& name, bool failed, std::uint64_t failuresSeen);

    const Limits limits;
    LockoutStore& store;
    Now now;
    std::mutex mutex;
    std::unordered_map<std::string, Checks> checks;
};

}  // namespace server
