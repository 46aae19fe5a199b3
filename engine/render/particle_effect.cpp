#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"

namespace engine {

namespace {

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

const ParticleBurst& ParticleEffect::burst() const {
    burst_.look = *this;
    return burst_;
}

void ParticleEffect::play() {
    GameObject& o = gameObject();
    if (o.isDestroyed() || !o.activeInHierarchy()) return;
    burst();
    burst_.forgetDead();
    Vec3 at = o.position();
    Vec3 up = o.rotation().rotate({0, 1, 0});
    float base = std::atan2(up.y, up.x);
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count; ++i) {
        float angle = base + (nextUnit() - 0.5f) * spread * toRadians;
        // Some slower ones fill the middle of the burst instead of leaving a hollow ring.
        float v = speed * (0.4f + 0.6f * nextUnit());
        burst_.particles.push_back({{at.x, at.y}, {std::cos(angle) * v, std::sin(angle) * v}, gameTime()});
    }
}

bool ParticleEffect::isPlaying() const { return burst().isPlaying(); }

std::vector<Vec2> ParticleEffect::positions() const { return burst().positions(); }

void ParticleEffect::drawWorld(Renderer& r, const CameraView& view) const { burst().draw(r, view); }

void ParticleEffect::onDeactivated() {
    parked_ = std::move(burst_.particles);
    burst_.particles.clear();
    parkedInFrame_ = frameIndex();
}

void ParticleEffect::onDetached() {
    // Destroying an active object switches it off first, in the same call.
    if (parked_.empty() || parkedInFrame_ != frameIndex()) return;
    RenderSystem* drawing = scene().system<RenderSystem>();
    if (!drawing) return;
    ParticleBurst orphan = burst();
    orphan.particles = std::move(parked_);
    parked_.clear();
    orphan.forgetDead();
    if (!orphan.particles.empty()) drawing->adopt(std::move(orphan));
}

}  // namespace engine
