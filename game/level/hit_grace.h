#pragma once
// With the easy game on, a heart lost leaves the player a moment in which enemies do not hurt:
// the child who was just hit gets away without losing the next heart at once. The player blinks
// the whole time, so the child sees it. Enemies keep their areas meanwhile (one may still be
// stood on); a pit still costs a heart, or the player would fall for ever.
#include <cstdint>

#include "engine/core/instance.h"
#include "engine/core/ref.h"

class HitGrace : public engine::Instance<HitGrace> {
public:
    float seconds = 2;          // how long enemies do not hurt after a hit
    float blinkSeconds = 0.1f;  // the player faded, then shown, this long each
    float fadedAlpha = 0.25f;   // the player's pictures while faded

    // A heart was lost: the grace starts (again) from its beginning.
    void begin();
    bool harmless() const { return running; }

    // On creation: it hears of the player's hand-over and answers whether an enemy would hurt.
    void awake() override;
    // Every frame but the pause's: the grace runs down, and the player blinks while it lasts.
    void update() override;
    // Switched off or gone with the scene: the player is left fully drawn.
    void onDestroy() override { showPlayer(1); }

private:
    void showPlayer(float alpha);

    engine::ObjectRef player;
    bool running = false;
    double elapsed = 0;
    std::int64_t begunFrame = -1;
};
