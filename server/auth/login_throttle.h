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
// wrong passwords for one name within the window, further logins for it are refused without a
// hash being computed, until the window has let the oldest of those failures go. A login from a
// device that proves it logged in as the name before (its score token) is still checked, so a
// classmate's guesses cannot lock a child out. A success forgives the name's failures.
//
// A whole school may share one address, and its children mistype: a failure counts against the
// address only until that name gets in from it. Past `perAddress` failures nobody made good
// within the window (many names, unknown names: what a guesser leaves), every login from the
// address waits a little longer before its hash, one after another, rather than being shut out.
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
        // Each failure past perAddress adds this to the address's wait, up to maxAddressDelay; the
        // waits of one address queue behind each other up to twice that, past it: busy.
        std::chrono::milliseconds addressStep{250};
        std::chrono::milliseconds maxAddressDelay{4000};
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
        // Its address has waited too long already: answer busy, without checking it.
        bool busy() const { return tooMany; }
        // How long to wait before checking the password.
        std::chrono::milliseconds delay() const { return wait; }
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
        bool tooMany = false;
        std::chrono::milliseconds wait{0};
        std::string name;
        std::string address;
        bool nameHadFailures;
        std::uint64_t failuresSeen;
    };

    // Told of each address whose logins begin to be slowed.
    using Notice = std::function<void(const std::string&)>;

    LoginThrottle(const Limits& limits, LockoutStore& store, Now now = Clock::now, Notice notice = {});

    // One indexed query of the store, unless both limits are off. Throws DatabaseError when the
    // store does not answer. deviceProven: the login came with a token of this name.
    Attempt attempt(std::string_view name, std::string_view clientAddress, bool deviceProven = false);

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

    // When the address's next slowed login may be checked, or nothing once it is past.
    std::chrono::milliseconds paceAddress(const std::string& address, std::size_t unforgiven, bool& busy);

    const Limits limits;
    LockoutStore& store;
    Now now;
    Notice notice;
    std::mutex mutex;
    std::unordered_map<std::string, Checks> checks;
    std::unordered_map<std::string, Clock::time_point> nextSlot;
};

}  // namespace server
