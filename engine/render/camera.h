#pragma once
// The world camera: an orthographic view centred on its object's world position, showing
// `orthographicSize` world units above and below the centre. The first active camera in
// creation order draws the world.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;

// How world units (y up) map to pixels of the logical 1280x720 screen (y down).
struct CameraView {
    Vec2 center;
    float orthographicSize = 5;

    float pixelsPerUnit() const;
    Vec2 worldToScreen(Vec2 world) const;
    Vec2 screenToWorld(Vec2 screen) const;
};

class Camera : public Component {
public:
    // Half the view height in world units.
    float orthographicSize = 5;
    Color backgroundColor{0.53f, 0.78f, 0.92f, 1};

    CameraView view() const;
};

// The camera that draws the world; null when no active object carries one.
Camera* mainCamera(const Scene& scene);

}  // namespace engine
