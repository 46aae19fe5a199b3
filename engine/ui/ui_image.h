#pragma once
// A UI picture, stretched over its object's rectangle and tinted by `color`; without a sprite,
// a rectangle filled with the colour (panels, backgrounds, button faces), or with an `outline`
// only its frame, that many pixels wide inside the rectangle (focus rings, chosen marks), so
// that what it surrounds keeps its own look.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/ui_drawable.h"

namespace engine {

class UiImage : public Component, public UiDrawable {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
    float outline = 0;  // pixels; 0 fills the rectangle
    // Takes pointer presses and clicks, and hides what lies behind it from them.
    bool raycastTarget = true;
    // A disabled image is neither drawn nor hit.
    bool enabled = true;

    void drawUi(Renderer& r) override;

private:
    const ImagePtr& greySprite();

    ImagePtr greySource_;  // the sprite picture greySprite_ was made from
    ImagePtr greySprite_;
};

}  // namespace engine
