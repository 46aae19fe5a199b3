#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/object.h"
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
                float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f);
                float dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
                float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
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

// FNV-1a: a fixed, platform-independent seed from the object's name, so two effects in one scene
// do not throw identical patterns while every run stays the same.
std::uint64_t nameSeed(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

float ParticleEffect::nextUnit() {
    if (!seeded_) {
        state_ = nameSeed(gameObject().name());
        seeded_ = true;
    }
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::play() {
    GameObject& o = gameObject();
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    std::erase_if(particles_, [this](const Particle& p) { return !alive(p); });
    Vec3 at = o.position();
    Vec3 up = o.rotation().rotate({0, 1, 0});
    float base = std::atan2(up.y, up.x);
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        float angle = base + (nextUnit() - 0.5f) * spread * toRadians;
        // Some slower ones fill the middle of the burst instead of leaving a hollow ring.
        float v = speed * (0.4f + 0.6f * nextUnit());
        particles_.push_back({{at.x, at.y}, {std::cos(angle) * v, std::sin(angle) * v}, gameTime()});
    }
}

float ParticleEffect::age(const Particle& p) const { return static_cast<float>(gameTime() - p.born); }

bool ParticleEffect::alive(const Particle& p) const {
    float a = age(p);
    return a >= 0 && a < lifetime;
}

Vec2 ParticleEffect::positionOf(const Particle& p) const {
    float t = age(p);
    return {p.origin.x + p.velocity.x * t, p.origin.y + p.velocity.y * t - 0.5f * gravity * t * t};
}

bool ParticleEffect::isPlaying() const {
    return std::any_of(particles_.begin(), particles_.end(), [this](const Particle& p) { return alive(p); });
}

std::vector<Vec2> ParticleEffect::positions() const {
    std::vector<Vec2> out;
    for (auto& p : particles_)
        if (alive(p)) out.push_back(positionOf(p));
    return out;
}

void ParticleEffect::drawWorld(Renderer& r, const CameraView& view) const {
    ImagePtr picture = sprite ? sprite.image : softDot();
    float px = size * view.pixelsPerUnit();
    if (px <= 0) return;
    Vec2 extent = sprite ? Vec2{px, px * static_cast<float>(picture->height) / static_cast<float>(picture->width)}
                         : Vec2{px, px};
    for (auto& p : particles_) {
        if (!alive(p)) continue;
        r.drawImage(picture, view.worldToScreen(positionOf(p)), extent, 0, false, false,
                    mix(startColor, endColor, age(p) / lifetime));
    }
}

}  // namespace engine
