/*
 * Converts between world units and screen pixels around a camera's position, and finds the camera
 * that draws the world. Both conversions share one scale and flip y, so each undoes the other.
 */
#include "engine/render/camera.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"

namespace engine {

float CameraView::pixelsPerUnit() const { return static_cast<float>(screenHeight) / (2 * orthographicSize); }

Vec2 CameraView::worldToScreen(Vec2 world) const {
    float k = pixelsPerUnit();
    // With size 5 on a 720-pixel-high screen k is 72, so a point one unit right of and above the
    // centre lands at (712, 288).
    return {screenWidth / 2.0f + (world.x - center.x) * k, screenHeight / 2.0f - (world.y - center.y) * k};
}

Vec2 CameraView::screenToWorld(Vec2 screen) const {
    float k = pixelsPerUnit();
    return {center.x + (screen.x - screenWidth / 2.0f) / k, center.y - (screen.y - screenHeight / 2.0f) / k};
}

CameraView Camera::view() const {
    Vec3 p = gameObject().position();
    return {{p.x, p.y}, orthographicSize};
}

Camera* mainCamera(const Scene& scene) {
    for (auto& o : scene.objects()) {
        if (o->isDestroyed() || o->layer() != Layer::world || !o->activeInHierarchy()) continue;
        if (auto* c = o->getComponent<Camera>()) return c;
    }
    return nullptr;
}

}  // namespace engine
