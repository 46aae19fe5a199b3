#include "engine/ui/ui_text.h"

#include "engine/core/object.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/button.h"

namespace engine {

ImagePtr UiText::picture() {
    int wrapWidth = wrap ? static_cast<int>(gameObject().size().x) : 0;
    return image_.get(text, fontSize, color, wrapWidth, alignment);
}

Vec2 UiText::textSize() {
    ImagePtr img = picture();
    if (!img || img->empty()) return {};
    return {static_cast<float>(img->width), static_cast<float>(img->height)};
}

void UiText::drawUi(Renderer& r) {
    if (!enabled) return;
    UiBox box = uiBox(gameObject());
    if (!box.visible()) return;
    ImagePtr img = picture();
    if (!img || img->empty()) return;
    Color tint{1, 1, 1, 1};
    // The caption of a switched-off button fades with it.
    const Button* button = gameObject().getComponentInParent<Button>();
    if (button && button->enabled && !button->interactable) tint.a = 0.5f;
    Vec2 size{img->width * box.scale.x, img->height * box.scale.y};
    Rect area = box.rect();
    float x = box.center.x;
    if (alignment == TextAlign::left)
        x = area.x + size.x / 2;
    else if (alignment == TextAlign::right)
        x = area.x + area.w - size.x / 2;
    r.drawImage(img, {x, box.center.y}, size, 0, false, false, tint);
}

void readField(const Json& j, TextAlign& out, BindContext&) {
    if (j == "left")
        out = TextAlign::left;
    else if (j == "center")
        out = TextAlign::center;
    else if (j == "right")
        out = TextAlign::right;
    else
        throw BindError("expected \"left\", \"center\" or \"right\", found " +
                        (j.is_string() ? "\"" + j.get<std::string>() + "\"" : jsonKind(j)));
}

}  // namespace engine
