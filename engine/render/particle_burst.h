#pragma once
// The particles of one effect in flight and how they look: what an effect draws, and what goes
// on drawing after the effect's object was destroyed (see RenderSystem::adopt).
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"

namespace engine {

class Renderer;

struct ParticleLook {
    float lifetime = 0.6f;
    float gravity = 0;
    // Edge length of a particle in world units.
    float size = 0.25f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    // Without a sprite, a soft white dot.
    Sprite sprite;
};

class ParticleBurst {
public:
    struct Particle {
        Vec2 origin;
        Vec2 velocity;
        double born = 0;
    };

    ParticleLook look;
    std::vector<Particle> particles;

    // True while a particle is still flying at the current game time.
    bool isPlaying() const;
    std::vector<Vec2> positions() const;
    void forgetDead();
    void draw(Renderer& r, const CameraView& view) const;

private:
    float age(const Particle& p) const;
    bool alive(const Particle& p) const;
    Vec2 positionOf(const Particle& p) const;
};

}  // namespace engine
