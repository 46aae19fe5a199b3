#pragma once
// A UI picture, stretched over its object's rectangle and tinted by `color`; without a sprite,
// a rectangle filled with the colour (panels, backgrounds, button faces).
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/ui_drawable.h"

namespace engine {

class UiImage : public Component, public UiDrawable {
public:
    Sprite sprite;
    Color color{1, 1, 1, 1};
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
