/*
 * Works out each particle's place and colour directly from its origin, velocity and birth time, so
 * a burst needs no update step between frames. Age against the game clock decides whether a
 * particle counts: the queries and drawing pass over dead ones, which stay in the list until
 * forgetDead erases them.
 */
#include "engine/render/particle_burst.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

ImagePtr softDot() {
    static const ImagePtr dot = [] {
        constexpr int n = 32;
        auto img = std::make_shared<Image>();
        img->width = img->height = n;
        img->rgba.resize(n * n * 4);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Measured from pixel centres, so the dot is symmetric: x = 0 gives -0.96875 and x
                // = 31 gives 0.96875.
                float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f);
                float dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
                float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                // At d = 0.5 this is 0.75 * 0.75 = 0.5625, an alpha of 143.
                float a = (1 - d * d) * (1 - d * d);  // bright core, soft edge, zero at the rim
                std::uint8_t* p = &img->rgba[static_cast<std::size_t>(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::lround(255 * a));
            }
        return img;
    }();
    return dot;
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

float ParticleBurst::age(const Particle& p) const { return static_cast<float>(gameTime() - p.born); }

bool ParticleBurst::alive(const Particle& p) const {
    float a = age(p);
    // The end is exclusive, so age / lifetime in draw stays below 1, and with a lifetime of 0 no
    // particle lives to reach that division.
    return a >= 0 && a < look.lifetime;
}

Vec2 ParticleBurst::positionOf(const Particle& p) const {
    float t = age(p);
    return {p.origin.x + p.velocity.x * t, p.origin.y + p.velocity.y * t - 0.5f * look.gravity * t * t};
}

bool ParticleBurst::isPlaying() const {
    return std::any_of(particles.begin(), particles.end(), [this](const Particle& p) { return alive(p); });
}

std::vector<Vec2> ParticleBurst::positions() const {
    std::vector<Vec2> out;
    for (auto& p : particles)
        if (alive(p)) out.push_back(positionOf(p));
    return out;
}

void ParticleBurst::forgetDead() {
    std::erase_if(particles, [this](const Particle& p) { return !alive(p); });
}

void ParticleBurst::draw(Renderer& r, const CameraView& view) const {
    const Sprite& sprite = look.sprite;
    ImagePtr picture = sprite ? sprite.image.get() : softDot();
    float px = look.size * view.pixelsPerUnit();
    if (px <= 0) return;
    // A sprite's size sets its width and the height follows the picture: 64x32 at px = 40 draws
    // 40x20.
    Vec2 extent =
        sprite ? Vec2{px, px * static_cast<float>(picture->height) / static_cast<float>(picture->width)} : Vec2{px, px};
    for (auto& p : particles) {
        if (!alive(p)) continue;
        r.drawImage(picture, view.worldToScreen(positionOf(p)), extent, 0, false, false,
                    mix(look.startColor, look.endColor, age(p) / look.lifetime));
    }
}

}  // namespace engine
