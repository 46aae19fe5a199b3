#pragma once
// Draws one sprite at its object's world position, z-rotation and scale, tinted by `color`.
// A negative x scale mirrors the picture and `flipX` mirrors it once more, so the two can be
// used independently (walk frames set the flag, turning round sets the scale's sign).
// World sprites are drawn by (sortingOrder, creation order); on a UI object the sprite is drawn
// in the UI pass instead, at the object's pixel position and the picture's own pixel size.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/ui_drawable.h"

namespace engine {

class Renderer;

class SpriteRenderer : public Component, public UiDrawable {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    int sortingOrder = 0;
    bool enabled = true;

    void drawWorld(Renderer& r, const CameraView& view) const;
    void drawUi(Renderer& r) override;
};

}  // namespace engine
