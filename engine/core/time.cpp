/*
 * Forwards the free time functions to one FrameClock through a pointer that is never null.
 */
#include "engine/core/time.h"

namespace engine {

namespace {
FrameClock spare;
FrameClock* inUse = &spare;
}  // namespace

float frameTime() { return inUse->frameTime(); }
double gameTime() { return inUse->time(); }
std::int64_t frameCount() { return inUse->frameIndex() < 0 ? 0 : inUse->frameIndex(); }
std::int64_t frameIndex() { return inUse->frameIndex(); }

void useClock(FrameClock* clock) { inUse = clock ? clock : &spare; }

void releaseClock(const FrameClock* clock) {
    // Releasing a clock that another has already replaced leaves the newer one in use.
    if (inUse == clock) inUse = &spare;
}

void resetTime() { *inUse = FrameClock{}; }

}  // namespace engine
