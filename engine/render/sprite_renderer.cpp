#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/render/pixel_snap.h"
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

// A picture tilted this close to edge-on counts as facing the front: float noise in a tilt of
// exactly 90 degrees must not flip it back and forth between frames.
constexpr float edgeOn = 1e-4f;

Placement placement(const GameObject& o) {
    Mat4 m = o.worldMatrix();
    Vec3 ax{m.m[0], m.m[1], m.m[2]};
    Vec3 ay{m.m[4], m.m[5], m.m[6]};
    Placement p;
    p.center = {m.m[12], m.m[13]};
    // A tilt about x or y does not shorten a flat picture: its axes keep their full length.
    p.scale = {ax.length(), ay.length()};
    // Seen on the screen, the picture's front faces away exactly when its projected axes turn
    // the other way round: a negative x scale, or a turn of more than 90 degrees about x or y.
    float det = ax.x * ay.y - ax.y * ay.x;
    p.mirrored = det < -edgeOn * p.scale.x * p.scale.y;
    if (p.mirrored) ax = ax * -1.0f;
    // The turn about the view axis: the one in-plane turn that best matches the projected axes.
    // For a plain z rotation that is the rotation itself; under a tilt it is the angle the
    // picture has turned by about its own normal, so an edge-on picture still shows its spin.
    Vec2 ux = p.scale.x > 0 ? Vec2{ax.x / p.scale.x, ax.y / p.scale.x} : Vec2{1, 0};
    Vec2 uy = p.scale.y > 0 ? Vec2{ay.x / p.scale.y, ay.y / p.scale.y} : Vec2{0, 1};
    float angle = std::atan2(ux.y - uy.x, ux.x + uy.y);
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
    if (p.angleDegrees == 0) snapped(center, size);
    // World y points up and the screen's down, so a counter-clockwise turn is a negative angle.
    r.drawPicture(sprite.image, center, size, -p.angleDegrees, p.mirrored != flipX, false, color);
}

void SpriteRenderer::drawUi(Renderer& r) {
    if (!enabled || !sprite || gameObject().layer() != Layer::ui) return;
    Placement p = placement(gameObject());
    Vec2 size{static_cast<float>(sprite.image.width()) * p.scale.x,
              static_cast<float>(sprite.image.height()) * p.scale.y};
    if (size.x <= 0 || size.y <= 0) return;
    // UI pixels already point down, like the screen's.
    r.drawPicture(sprite.image, p.center, size, p.angleDegrees, p.mirrored != flipX, false, color);
}

}  // namespace engine
