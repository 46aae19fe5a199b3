#pragma once

#include <chrono>
#include <cstddef>

namespace server {

// How many logins may wait for the hash workers. The game gives up on a reply after 15 s and
// never retries, so a login refused at once is lost while one that waits a few seconds is not:
// a login is let in while the hashes ahead of it, at the measured hash rate, end well inside
// that time, and refused only when they would not. Refusing early is what keeps a flood cheap:
// each admitted login costs one hash, each refused one almost nothing.
//
// Not thread-safe: the hash pool asks and reports under its own lock.
class AdmissionBound {
public:
    using Duration = std::chrono::steady_clock::duration;

    // hashTime seeds the estimate until real hashes have been timed. maxWaiting caps the count
    // however fast hashes are, as each waiting login holds a connection and a thread.
    AdmissionBound(std::chrono::milliseconds maxExpectedWait, std::size_t maxWaiting, Duration hashTime);

    // waiting: jobs already queued or running on the workers; spent: how long the new one's
    // client has waited already.
    bool admits(std::size_t waiting, std::size_t workers, Duration spent = {}) const;
    // When the new job would end if let in now.
    Duration expectedWait(std::size_t waiting, std::size_t workers) const;
    // A finished job's time on its worker; hashes slow down when workers share cores.
    void record(Duration took);

    Duration hashTime() const { return estimate; }

private:
    std::chrono::milliseconds maxExpectedWait;
    std::size_t maxWaiting;
    Duration estimate;
};

}  // namespace server
