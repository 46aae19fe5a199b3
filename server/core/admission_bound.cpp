#include "server/core/admission_bound.h"

#include <algorithm>

namespace server {

AdmissionBound::AdmissionBound(std::chrono::milliseconds maxWait, std::size_t cap, Duration seed)
    : maxExpectedWait(maxWait), maxWaiting(cap), estimate(std::max(seed, Duration(1))) {}

AdmissionBound::Duration AdmissionBound::expectedWait(std::size_t waiting, std::size_t workers) const {
    workers = std::max<std::size_t>(workers, 1);
    // The jobs run in rounds of `workers`; the new one ends with the round it falls in.
    const std::size_t rounds = waiting / workers + 1;
    return estimate * static_cast<long long>(rounds);
}

bool AdmissionBound::admits(std::size_t waiting, std::size_t workers, Duration spent) const {
    return waiting < maxWaiting && spent + expectedWait(waiting, workers) <= maxExpectedWait;
}

void AdmissionBound::record(Duration took) {
    // A moving average: follows a machine that got busier within a few dozen hashes, while one
    // slow hash does not shut the door.
    estimate = std::max(Duration(1), (estimate * 7 + took) / 8);
}

}  // namespace server
