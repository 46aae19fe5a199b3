#include "server/auth/login_throttle.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace server {

LoginThrottle::LoginThrottle(const Limits& given, LockoutStore& failures, Now clock, Notice told)
    : limits(given), store(failures), now(std::move(clock)), notice(std::move(told)) {}

LockoutStore::Keys LoginThrottle::keys(std::string_view name, std::string_view address) const {
    // The address is counted past its limit, as far as the wait keeps growing.
    const std::size_t steps =
        limits.addressStep.count() > 0
            ? static_cast<std::size_t>(limits.maxAddressDelay.count() / limits.addressStep.count()) + 1
            : 1;
    return {name, limits.perName, address, limits.perAddress > 0 ? limits.perAddress + steps : 0};
}

std::chrono::milliseconds LoginThrottle::paceAddress(const std::string& address, std::size_t unforgiven, bool& busy) {
    const auto past = static_cast<long long>(unforgiven - limits.perAddress + 1);
    const std::chrono::milliseconds step =
        std::min<std::chrono::milliseconds>(limits.maxAddressDelay, limits.addressStep * past);
    const auto at = now();
    bool first = false;
    std::chrono::milliseconds wait{0};
    {
        std::lock_guard lock(mutex);
        // Addresses whose last slot is past hold nothing worth keeping.
        if (nextSlot.size() > 4096) std::erase_if(nextSlot, [at](const auto& entry) { return entry.second < at; });
        auto [slot, added] = nextSlot.try_emplace(address, at);
        first = added;
        const auto from = std::max(slot->second, at);
        const auto until = from + step;
        if (until - at > 2 * limits.maxAddressDelay) {
            busy = true;
            return wait;
        }
        slot->second = until;
        wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - at);
    }
    if (first && notice)
        notice("logins from " + address + " slowed: " + std::to_string(unforgiven) + " failures nobody made good");
    return wait;
}

LoginThrottle::Attempt LoginThrottle::attempt(std::string_view name, std::string_view clientAddress,
                                              bool deviceProven) {
    std::string address = addressKey(clientAddress);
    if (limits.perName == 0 && limits.perAddress == 0) return Attempt(nullptr, false, {}, {}, false, 0);
    std::string nameKey(name);
    // Counted before the store is asked, so that of two checks of one name running together at
    // least the later sees the earlier, whether as under way or as a failure already stored.
    std::size_t othersRunning = 0;
    std::uint64_t failuresSeen = 0;
    if (limits.perName > 0) {
        std::lock_guard lock(mutex);
        Checks& running = checks[nameKey];
        othersRunning = running.running++;
        failuresSeen = running.failuresStored;
    }
    LockoutStore::Counts failures;
    try {
        failures = store.recentFailures(keys(nameKey, address), now() - limits.window);
    } catch (...) {
        endCheck(nameKey, false, failuresSeen);
        throw;
    }
    // Checks of the same name under way count against it once it has failed; those of one
    // address do not, as a whole school logging in at once may share one address, and a class
    // logging in together on one shared name with the right password is never turned away.
    const std::size_t nameCount = failures.name + (failures.name > 0 ? othersRunning : 0);
    const bool nameLocked = !deviceProven && limits.perName > 0 && nameCount >= limits.perName;
    if (nameLocked) {
        endCheck(nameKey, false, failuresSeen);
        return Attempt(nullptr, true, {}, {}, false, 0);
    }
    bool busy = false;
    std::chrono::milliseconds wait{0};
    if (!deviceProven && limits.perAddress > 0 && failures.address >= limits.perAddress)
        wait = paceAddress(address, failures.address, busy);
    if (busy) {
        endCheck(nameKey, false, failuresSeen);
        Attempt refusal(nullptr, false, {}, {}, false, 0);
        refusal.tooMany = true;
        return refusal;
    }
    Attempt checked(this, false, std::move(nameKey), std::move(address), failures.name > 0 || failures.address > 0,
                    failuresSeen);
    checked.wait = wait;
    return checked;
}

bool LoginThrottle::endCheck(const std::string& name, bool failed, std::uint64_t failuresSeen) {
    if (limits.perName == 0) return false;
    std::lock_guard lock(mutex);
    const auto found = checks.find(name);
    if (found == checks.end()) return false;
    Checks& running = found->second;
    if (failed) ++running.failuresStored;
    const bool failedSince = running.failuresStored != failuresSeen;
    if (--running.running == 0) checks.erase(found);
    return failedSince;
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

LoginThrottle::Attempt::Attempt(LoginThrottle* throttle, bool refused, std::string nameKey, std::string addressKey,
                                bool hadFailures, std::uint64_t seen)
    : owner(throttle),
      lockedOut(refused),
      name(std::move(nameKey)),
      address(std::move(addressKey)),
      nameHadFailures(hadFailures),
      failuresSeen(seen) {}

LoginThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)),
      lockedOut(other.lockedOut),
      tooMany(other.tooMany),
      wait(other.wait),
      name(std::move(other.name)),
      address(std::move(other.address)),
      nameHadFailures(other.nameHadFailures),
      failuresSeen(other.failuresSeen) {}

LoginThrottle::Attempt::~Attempt() { finish(false, false); }

void LoginThrottle::Attempt::failed() { finish(true, false); }

void LoginThrottle::Attempt::succeeded() { finish(false, true); }

void LoginThrottle::Attempt::finish(bool failed, bool succeeded) {
    LoginThrottle* throttle = std::exchange(owner, nullptr);
    if (throttle == nullptr) return;
    const auto keys = throttle->keys(name, address);
    if (failed) {
        // Stored before this check stops counting as under way, so that no check in between
        // misses it.
        const auto at = throttle->now();
        try {
            throttle->store.addFailure(keys, at, {at - throttle->limits.window, throttle->limits.maxStoredFailures});
        } catch (...) {
            throttle->endCheck(name, false, failuresSeen);
            throw;
        }
        throttle->endCheck(name, true, failuresSeen);
        return;
    }
    const bool failedMeanwhile = throttle->endCheck(name, false, failuresSeen);
    // Most logins are of names without failures: they cost no write.
    if (succeeded && (keys.nameLimit > 0 || keys.addressLimit > 0) && (nameHadFailures || failedMeanwhile))
        throttle->store.forgive(keys);
}

}  // namespace server
