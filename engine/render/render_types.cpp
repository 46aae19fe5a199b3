/*
 * Binds the drawing components' fields to names in the component registry, with ranges on most
 * numeric ones, and exposes the particle effect's play as a callable method. A static flag makes
 * later calls return before anything is registered again.
 */
#include "engine/render/render_types.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer.h"

namespace engine {

void registerRenderTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    registerComponent<SpriteRenderer>("SpriteRenderer", [](auto& t) {
        t.field("sprite", &SpriteRenderer::sprite);
        t.field("color", &SpriteRenderer::color);
        t.field("flipX", &SpriteRenderer::flipX);
        t.field("sortingOrder", &SpriteRenderer::sortingOrder);
        t.field("enabled", &SpriteRenderer::enabled);
    });
    // The grid itself comes from a map (engine/app/tiled_map.h), never from a scene file's fields.
    registerComponent<TileLayer>("TileLayer", [](auto& t) {
        t.field("sortingOrder", &TileLayer::sortingOrder);
        t.field("color", &TileLayer::color);
    });
    registerComponent<Camera>("Camera", [](auto& t) {
        // RenderSystem::drawNow skips the world for a size of zero or less, so the range starts
        // above zero.
        t.field("orthographicSize", &Camera::orthographicSize, Range::above(0, 10000));
        t.field("backgroundColor", &Camera::backgroundColor);
    });
    registerComponent<ParticleEffect>("ParticleEffect", [](auto& t) {
        // Each particle of a burst is kept and drawn: a few hundred is a cloud already.
        t.field("count", &ParticleEffect::count, Range::between(1, 1000));
        // Inherited from ParticleLook, so this pointer's type names that base and not
        // ParticleEffect; the same goes for gravity, size, the colours and the sprite.
        t.field("lifetime", &ParticleEffect::lifetime, Range::above(0, 60));
        t.field("speed", &ParticleEffect::speed, Range::between(0, 1000));
        // The full cone, split evenly about the up direction: 90 throws up to 45 degrees to either
        // side, 360 all round.
        t.field("spread", &ParticleEffect::spread, Range::between(0, 360));
        t.field("gravity", &ParticleEffect::gravity, Range::between(-1000, 1000));
        t.field("size", &ParticleEffect::size, Range::above(0, 100));
        t.field("startColor", &ParticleEffect::startColor);
        t.field("endColor", &ParticleEffect::endColor);
        t.field("sprite", &ParticleEffect::sprite);
        t.method("play", &ParticleEffect::play);
    });
}

}  // namespace engine
