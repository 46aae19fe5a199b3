#include "server/login_throttle.h"

#include <arpa/inet.h>

#include <cstring>
#include <utility>

LoginThrottle::LoginThrottle(const Limits& limits, Now clock)
    : now(std::move(clock)),
      names(limits.perName, limits.window, limits.maxKeys),
      addresses(limits.perAddress, limits.window, limits.maxKeys) {}

LoginThrottle::Attempt LoginThrottle::attempt(std::string_view name, std::string_view clientAddress) {
    std::string address = addressKey(clientAddress);
    std::lock_guard lock(mutex);
    const auto at = now();
    // Checks of the same name under way count against it; those of one address do not, as a
    // whole school logging in at once may share one address.
    if (names.blocked(name, at, true) || addresses.blocked(address, at, false)) {
        return Attempt(nullptr, {}, {});
    }
    names.begin(name);
    addresses.begin(address);
    return Attempt(this, std::string(name), std::move(address));
}

std::string LoginThrottle::addressKey(std::string_view address) {
    const std::string text(address);
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) != 1) return text;
    static const unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    char shown[INET6_ADDRSTRLEN] = "";
    if (std::memcmp(v6.s6_addr, mappedPrefix, sizeof mappedPrefix) == 0) {
        inet_ntop(AF_INET, v6.s6_addr + 12, shown, sizeof shown);
        return shown;
    }
    std::memset(v6.s6_addr + 8, 0, 8);
    inet_ntop(AF_INET6, &v6, shown, sizeof shown);
    return std::string(shown) + "/64";
}

LoginThrottle::Attempt::Attempt(LoginThrottle* throttle, std::string nameKey, std::string addressKey)
    : owner(throttle), lockedOut(throttle == nullptr), name(std::move(nameKey)), address(std::move(addressKey)) {}

LoginThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)),
      lockedOut(other.lockedOut),
      name(std::move(other.name)),
      address(std::move(other.address)) {}

LoginThrottle::Attempt::~Attempt() { finish(false, false); }

void LoginThrottle::Attempt::failed() { finish(true, false); }

void LoginThrottle::Attempt::succeeded() { finish(false, true); }

void LoginThrottle::Attempt::finish(bool failed, bool succeeded) {
    if (owner == nullptr) return;
    std::lock_guard lock(owner->mutex);
    const auto at = owner->now();
    owner->names.end(name, failed, at);
    owner->addresses.end(address, failed, at);
    if (succeeded) owner->names.forgive(name);
    owner = nullptr;
}
