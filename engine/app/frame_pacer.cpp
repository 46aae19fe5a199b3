#include "engine/app/frame_pacer.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double unknownRate = 60;
}  // namespace

double FramePacer::delay(double now, double rate) {
    const double period = 1.0 / (rate > 0 ? rate : unknownRate);
    if (next_ < 0 || now - next_ > period) {
        // The frame about to begin starts the schedule: it may start now.
        next_ = now + period;
        return 0;
    }
    double wait = next_ - now;
    next_ += period;
    return std::max(wait, 0.0);
}

}  // namespace engine
