/*
 * Runs the short time after a hit in which enemies do not hurt, and blinks the player meanwhile.
 * begin starts it, update counts it down, and the findEnemyHarmless listener reports the shared
 * running flag.
 */
#include "game/level/hit_grace.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/level_events.h"

namespace {
const bool registered = engine::registerComponent<HitGrace>("HitGrace", [](auto& t) {
    t.field("seconds", &HitGrace::seconds, engine::Range::between(0, 60));
    t.field("blinkSeconds", &HitGrace::blinkSeconds, engine::Range::between(0.02, 5));
    t.field("fadedAlpha", &HitGrace::fadedAlpha, engine::Range::between(0, 1));
});

void setAlpha(engine::GameObject& o, float alpha) {
    for (auto* picture : o.getComponents<engine::SpriteRenderer>()) picture->color.a = alpha;
    for (engine::GameObject* child : o.children()) setAlpha(*child, alpha);
}
}  // namespace

void HitGrace::awake() {
    LevelEvents::playerReady.addListener(*this, [this](engine::ObjectRef p) { player = p; });
    // Or-ing into the shared answer keeps a true that another listener has already given.
    LevelEvents::findEnemyHarmless.addListener(*this, [this](bool& harmless) { harmless = harmless || running; });
}

void HitGrace::begin() {
    running = seconds > 0;
    elapsed = 0;
    // The frame of the hit is not part of the grace: it lasts its seconds from the next one.
    begunFrame = engine::frameCount();
    if (running) showPlayer(fadedAlpha);
}

void HitGrace::update() {
    if (!running || engine::frameCount() == begunFrame) return;
    elapsed += engine::frameTime();
    if (elapsed >= seconds) {
        running = false;
        showPlayer(1);
        return;
    }
    // Even blink periods are faded, odd ones fully drawn: with blinkSeconds 0.1, elapsed 0.05
    // gives period 0 (faded), 0.15 gives 1 (drawn) and 0.25 gives 2 (faded).
    const bool faded = static_cast<long long>(std::floor(elapsed / blinkSeconds)) % 2 == 0;
    showPlayer(faded ? fadedAlpha : 1);
}

void HitGrace::showPlayer(float alpha) {
    if (player) setAlpha(*player, alpha);
}
