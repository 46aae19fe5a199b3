#include "engine/render/render_types.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/render/sprite_renderer.h"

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
    registerComponent<Camera>("Camera", [](auto& t) {
        t.field("orthographicSize", &Camera::orthographicSize);
        t.field("backgroundColor", &Camera::backgroundColor);
    });
    registerComponent<ParticleEffect>("ParticleEffect", [](auto& t) {
        t.field("count", &ParticleEffect::count);
        t.field("lifetime", &ParticleEffect::lifetime);
        t.field("speed", &ParticleEffect::speed);
        t.field("spread", &ParticleEffect::spread);
        t.field("gravity", &ParticleEffect::gravity);
        t.field("size", &ParticleEffect::size);
        t.field("startColor", &ParticleEffect::startColor);
        t.field("endColor", &ParticleEffect::endColor);
        t.field("sprite", &ParticleEffect::sprite);
        t.method("play", &ParticleEffect::play);
    });
}

}  // namespace engine
