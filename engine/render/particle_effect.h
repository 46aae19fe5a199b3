#pragma once
// A short burst of particles drawn in the world: `play()` throws `count` particles out of the
// object's world position, in a cone of `spread` degrees around the object's up direction.
// Each one flies for `lifetime` seconds of game time at up to `speed` units a second, falls with
// `gravity` (units/s², downwards) and fades from `startColor` to `endColor`. Particles stay where
// they were thrown when the object moves on. Bursts overlap: playing again adds a new one.
// An object destroyed right after its burst (a star that is taken) leaves the burst to play out
// where it was thrown; switched off, the object takes its particles out of sight with it, like
// its sprite, and shows none of them again when it comes back.
//
// The effect draws its numbers from a small generator of its own, so a jump's dust never
// changes what the game's random numbers (exam kinds, shuffles) come out as.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite.h"

namespace engine {

class Renderer;

// The look (lifetime, gravity, size, colours, sprite) is the burst's, shared so that a burst
// that outlives its object keeps it.
class ParticleEffect : public Component, public ParticleLook {
public:
    int count = 12;
    float speed = 2.5f;
    float spread = 360;

    void play();
    // True while a particle of any burst is still flying.
    bool isPlaying() const;
    // Where the living particles are now, in world units.
    std::vector<Vec2> positions() const;

    void drawWorld(Renderer& r, const CameraView& view) const;
    void onActivated() override { parked_.clear(); }
    void onDeactivated() override;
    void onDetached() override;

private:
    // The burst with the look the fields give now (designers may change them between plays).
    const ParticleBurst& burst() const;
    float nextUnit();

    mutable ParticleBurst burst_;
    // Taken out of sight when the object stopped being active; handed to the RenderSystem when
    // the object turns out to be destroyed in that same frame.
    std::vector<ParticleBurst::Particle> parked_;
    std::int64_t parkedInFrame_ = -2;
    std::uint64_t state_ = 0;
    bool seeded_ = false;
};

}  // namespace engine
