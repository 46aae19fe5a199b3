#pragma once
// Draws one sprite at its object's world position, rotation and scale, tinted by `color`.
// The picture is flat and always faces the screen: of a rotation it shows the turn about the
// view axis (a plain z rotation as it is), and a tilt about x or y neither shortens nor hides
// it, so a star set to the Euler angles (90, 0, r) is seen whole, turned by r. A tilt that
// shows the picture's back (more than 90 degrees about x or y) mirrors it, as a negative scale
// does; exactly edge-on counts as the front.
// A negative x scale mirrors the picture and `flipX` mirrors it once more, so the two can be
// used independently (walk frames set the flag, turning round sets the scale's sign).
// World sprites are drawn by (sortingOrder, creation order); on a UI object the sprite is drawn
// in the UI pass instead, at the object's pixel position and the picture's own pixel size.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/ui_drawable.h"
#include "engine/render/world_drawable.h"

namespace engine {

class Renderer;

class SpriteRenderer : public Component, public UiDrawable, public WorldDrawable {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    int sortingOrder = 0;
    bool enabled = true;

    int drawOrder() const override { return sortingOrder; }
    void drawWorld(Renderer& r, const CameraView& view) const override;
    void drawUi(Renderer& r) override;
};

}  // namespace engine
