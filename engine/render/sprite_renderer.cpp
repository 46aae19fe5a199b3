#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// The object's world matrix read back as a mirror, a turn and two axis lengths. Working from the
// matrix (not the local fields) keeps a child right under a mirrored or turned parent.
struct Placement {
    Vec2 center;
    Vec2 scale;
    float angleDegrees = 0;  // counter-clockwise in the object's own axes
    bool mirrored = false;
};

Placement placement(const GameObject& o) {
    Mat4 m = o.worldMatrix();
    Vec2 ax{m.m[0], m.m[1]};
    Vec2 ay{m.m[4], m.m[5]};
    float det = ax.x * ay.y - ax.y * ay.x;
    Placement p;
    p.center = {m.m[12], m.m[13]};
    p.scale = {std::hypot(ax.x, ax.y), std::hypot(ay.x, ay.y)};
    p.mirrored = det < 0;
    // A mirrored x axis points backwards: the turn is that of the axis it was mirrored from.
    float angle = p.mirrored ? std::atan2(-ax.y, -ax.x) : std::atan2(ax.y, ax.x);
    p.angleDegrees = angle * 180.0f / std::numbers::pi_v<float>;
    return p;
}

bool offScreen(Vec2 center, Vec2 size) {
    float reach = 0.5f * std::hypot(size.x, size.y);
    return center.x + reach < 0 || center.y + reach < 0 || center.x - reach > screenWidth ||
           center.y - reach > screenHeight;
}

}  // namespace

void SpriteRenderer::drawWorld(Renderer& r, const CameraView& view) const {
    if (!enabled || !sprite) return;
    Placement p = placement(gameObject());
    float k = view.pixelsPerUnit();
    Vec2 world = sprite.worldSize();
    Vec2 size{world.x * p.scale.x * k, world.y * p.scale.y * k};
    if (size.x <= 0 || size.y <= 0) return;
    Vec2 center = view.worldToScreen(p.center);
    if (offScreen(center, size)) return;
    // World y points up and the screen's down, so a counter-clockwise turn is a negative angle.
    r.drawImage(sprite.image, center, size, -p.angleDegrees, p.mirrored != flipX, false, color);
}

void SpriteRenderer::drawUi(Renderer& r) {
    if (!enabled || !sprite || gameObject().layer() != Layer::ui) return;
    Placement p = placement(gameObject());
    Vec2 size{static_cast<float>(sprite.image->width) * p.scale.x, static_cast<float>(sprite.image->height) * p.scale.y};
    if (size.x <= 0 || size.y <= 0) return;
    // UI pixels already point down, like the screen's.
    r.drawImage(sprite.image, p.center, size, p.angleDegrees, p.mirrored != flipX, false, color);
}

}  // namespace engine
