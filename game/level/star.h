#pragma once
// A collectible star: it spins from its first frame until it is taken, and when the player takes
// it (the contact dispatch calls animationPlay) it bursts, pays 10 points and disappears.
#include "engine/core/ref.h"
#include "game/core/collectible.h"

namespace engine {
class ParticleEffect;
}  // namespace engine

class Star : public Collectible {
public:
    // The burst; it may sit on the star's own object, whose destruction lets it play out.
    engine::Ref<engine::ParticleEffect> bumbEffect;

    // Bursts, adds 10 points and destroys the star's object, which ends the spinning.
    void animationPlay() override;

    // First frame: the spinning starts.
    void start() override;

private:
    engine::Routine _rotateStar();

    float rotationValue = 0;  // degrees about the view axis; only grows
};
