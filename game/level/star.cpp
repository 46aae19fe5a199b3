#include "game/level/star.h"

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/particle_effect.h"
#include "game/level/score.h"

namespace {
const bool registered = engine::registerComponent<Star>("Star", [](auto& t) {
    t.field("bumbEffect", &Star::bumbEffect);
    t.method("animationPlay", &Star::animationPlay);
});
constexpr int starPoints = 10;
// Shorter than a frame: one step, and one degree, per frame.
constexpr float spinPause = 0.005f;
}  // namespace

void Star::start() { startRoutine(_rotateStar()); }

engine::Routine Star::_rotateStar() {
    for (;;) {
        rotationValue += 1;
        // Set outright each time: tipped edge-on about x, spun about z.
        gameObject().setLocalEulerAngles({90, 0, rotationValue});
        co_await wait(spinPause);
    }
}

void Star::animationPlay() {
    // A star without a burst is still worth its points.
    if (bumbEffect) bumbEffect->play();
    Score::instance->setScore(starPoints);
    gameObject().destroy();
}
