#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/button.h"

namespace engine {

namespace {

float luminance(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A disabled control keeps its brightness but loses its colour and half its opacity, so it
// still reads as the same control, only switched off.
Color disabled(Color c) {
    float l = luminance(c);
    return {l, l, l, c.a * 0.5f};
}

ImagePtr greyCopy(const Image& src) {
    auto out = std::make_shared<Image>(src);
    for (std::size_t i = 0; i + 3 < out->rgba.size(); i += 4) {
        auto& p = out->rgba;
        float l = 0.299f * p[i] + 0.587f * p[i + 1] + 0.114f * p[i + 2];
        // Pure red (255, 0, 0) gives 76.245 and is stored as 76; the clamp keeps a rounding excess
        // from wrapping the byte.
        auto g = static_cast<std::uint8_t>(std::lround(std::fmin(l, 255.f)));
        p[i] = p[i + 1] = p[i + 2] = g;
    }
    return out;
}

// Four bars that do not overlap, so a see-through colour is as strong at the corners as along
// the sides; a frame wider than half the rectangle fills it.
void drawFrame(Renderer& r, Rect box, float width, Color c) {
    float w = std::min({width, box.w / 2, box.h / 2});
    r.fillRect({box.x, box.y, box.w, w}, c);
    r.fillRect({box.x, box.y + box.h - w, box.w, w}, c);
    r.fillRect({box.x, box.y + w, w, box.h - 2 * w}, c);
    r.fillRect({box.x + box.w - w, box.y + w, w, box.h - 2 * w}, c);
}

}  // namespace

const ImagePtr& UiImage::greySprite() {
    // greySource_ keeps the old picture alive, so its address cannot be reused and comparing
    // pointers is enough.
    if (greySource_ != sprite.image.get()) {
        greySource_ = sprite.image.get();
        greySprite_ = greyCopy(*sprite.image);
    }
    return greySprite_;
}

void UiImage::drawUi(Renderer& r) {
    if (!enabled) return;
    UiBox box = uiBox(gameObject());
    if (!box.visible()) return;
    Color c = color;
    ImagePtr picture = sprite.image.get();
    const Button* button = gameObject().getComponent<Button>();
    if (button && button->enabled) {
        if (button->interactable) {
            c = multiply(c, button->tint());
        } else {
            c = disabled(c);
            if (picture) picture = greySprite();
        }
    }
    if (c.a <= 0) return;
    if (picture)
        r.drawImage(picture, box.center, box.size, 0, box.flipX, box.flipY, c);
    else if (outline > 0)
        drawFrame(r, box.rect(), outline * std::min(box.scale.x, box.scale.y), c);
    else
        r.fillRect(box.rect(), c);
}

}  // namespace engine
