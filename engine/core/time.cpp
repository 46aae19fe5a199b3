#include "engine/core/time.h"

namespace engine {

namespace {
struct Clock {
    float dt = 0;
    double now = 0;
    std::int64_t frame = -1;
};
Clock& clock() {
    static Clock c;
    return c;
}
}  // namespace

float frameTime() { return clock().dt; }
double gameTime() { return clock().now; }
std::int64_t frameCount() { return clock().frame < 0 ? 0 : clock().frame; }
std::int64_t frameIndex() { return clock().frame; }

void beginFrameTime(float dt) {
    clock().dt = dt;
    clock().now += dt;
    clock().frame += 1;
}

void resetTime() { clock() = Clock{}; }

}  // namespace engine
