#pragma once
// A short burst of particles drawn in the world: `play()` throws `count` particles out of the
// object's world position, in a cone of `spread` degrees around the object's up direction.
// Each one flies for `lifetime` seconds of game time at up to `speed` units a second, falls with
// `gravity` (units/s², downwards) and fades from `startColor` to `endColor`. Particles stay where
// they were thrown when the object moves on. Bursts overlap: playing again adds a new one.
//
// The effect draws its numbers from a small generator of its own, so a jump's dust never
// changes what the game's random numbers (exam kinds, shuffles) come out as.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace engine {

class Renderer;

class ParticleEffect : public Component {
public:
    int count = 12;
    float lifetime = 0.6f;
    float speed = 2.5f;
    float spread = 360;
    float gravity = 0;
    // Edge length of a particle in world units.
    float size = 0.25f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    // Without a sprite, a soft white dot.
    Sprite sprite;

    void play();
    // True while a particle of any burst is still flying.
    bool isPlaying() const;
    // Where the living particles are now, in world units.
    std::vector<Vec2> positions() const;

    void drawWorld(Renderer& r, const CameraView& view) const;
    void onDeactivated() override { particles_.clear(); }

private:
    struct Particle {
        Vec2 origin;
        Vec2 velocity;
        double born = 0;
    };
    float age(const Particle& p) const;
    bool alive(const Particle& p) const;
    Vec2 positionOf(const Particle& p) const;
    float nextUnit();

    std::vector<Particle> particles_;
    std::uint64_t state_ = 0;
    bool seeded_ = false;
};

}  // namespace engine
