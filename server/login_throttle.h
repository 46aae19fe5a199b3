#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "server/failure_window.h"

// Children choose short passwords, so guessing is cheap unless it is slowed: after `perName`
// wrong passwords for one name within the window, or `perAddress` from one client address,
// further logins for it are refused without a hash being computed, until the window has let the
// oldest of those failures go. A success forgives the name's failures and is never slowed.
class LoginThrottle {
public:
    using Clock = FailureWindow::Clock;
    using Now = std::function<Clock::time_point()>;

    struct Limits {
        std::size_t perName = 5;      // 0: no limit
        std::size_t perAddress = 20;  // 0: no limit
        std::chrono::seconds window{600};
        std::size_t maxKeys = 100000;  // of each kind; about 200 bytes a key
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
        void failed();
        void succeeded();

    private:
        friend class LoginThrottle;
        Attempt(LoginThrottle* throttle, std::string nameKey, std::string addressKey);
        void finish(bool failed, bool succeeded);

        LoginThrottle* owner;
        bool lockedOut;
        std::string name;
        std::string address;
    };

    explicit LoginThrottle(const Limits& limits, Now now = Clock::now);

    Attempt attempt(std::string_view name, std::string_view clientAddress);

    // The part of an address that one client controls: IPv4 whole, IPv6 its /64 (one home or
    // school network gets a whole /64, so single addresses of it would cost a guesser nothing).
    static std::string addressKey(std::string_view address);

private:
    Now now;
    std::mutex mutex;
    FailureWindow names;
    FailureWindow addresses;
};
