// Window frames come at most as often as the display refreshes: the schedule, its make-up for
// oversleeping, a fresh start after a stall, and 60 a second when the rate is unknown.
#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

namespace {

TEST(FramePacer, HoldsFramesToTheDisplaysRate) {
    struct Call {
        double now, rate, delay;
    };
    const Call calls[] = {
        {10.000, 50, 0},      // the first frame starts the schedule: the next may start at 10.02
        {10.005, 50, 0.015},  // a quick frame waits for its turn
        {10.041, 50, 0.0},    // overslept by 1 ms: no wait, and the next turn stays at 10.06
        {10.050, 50, 0.010},
        {10.300, 50, 0},  // a stall of many frames: a new schedule, no burst to catch up
        {10.310, 50, 0.010},
        {10.330, 0, 0.010},  // a display that does not say: 60 a second, from the next turn on
        {10.345, 0, 10.34 + 1.0 / 60 - 10.345},
    };
    engine::FramePacer pacer;
    for (const Call& c : calls) EXPECT_NEAR(pacer.delay(c.now, c.rate), c.delay, 1e-9) << "at " << c.now;
}

}  // namespace
