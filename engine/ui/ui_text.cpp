/*
 * Draws a label by fetching its rasterised picture from the TextImage cache, then scaling and
 * placing it in the object's rectangle. Drawing and measuring both go through picture(), so they
 * share its size limit and wrapping. The rest finds and names characters the font lacks and reads
 * an alignment from JSON.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/ui_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/utf8.h"

namespace engine {

ImagePtr UiText::picture() {
    if (text.size() > maxTextBytes) {
        // Logged once for each refused length, since this runs on every draw.
        if (refusedSize_ != text.size())
            log("the text of \"" + gameObject().name() + "\" is " + std::to_string(text.size()) +
                " bytes long, more than " + std::to_string(maxTextBytes) + "; it is not drawn");
        refusedSize_ = text.size();
        return nullptr;
    }
    // Wrapped at the width before scaling, because drawUi() scales the finished picture; 0 stands
    // for no wrapping.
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
    // White, because the picture already carries the text's colour.
    Color tint{1, 1, 1, 1};
    // The caption of a switched-off button fades with it.
    const Button* button = gameObject().getComponentInParent<Button>();
    if (button && button->enabled && !button->interactable) tint.a = 0.5f;
    Vec2 size{img->width * box.scale.x, img->height * box.scale.y};
    Rect area = box.rect();
    if (shrinkToFit && size.x > 0 && size.y > 0) {
        // The 1 keeps short texts from growing. A 200 by 40 text in a 100 by 30 area gets min(1,
        // 0.5, 0.75) = 0.5 and is drawn 100 by 20.
        const float k = std::min({1.0f, area.w / size.x, area.h / size.y});
        size = {size.x * k, size.y * k};
    }
    // drawImage takes a centre, so the edges are offset by half the text's width: in an area from
    // 10 to 110, a text 40 wide is centred at 30 when left-aligned and at 90 when right-aligned.
    float x = box.center.x;
    if (alignment == TextAlign::left)
        x = area.x + size.x / 2;
    else if (alignment == TextAlign::right)
        x = area.x + area.w - size.x / 2;
    r.drawImage(img, {x, box.center.y}, size, 0, false, false, tint);
}

std::u32string missingGlyphs(const std::string& text) {
    std::u32string missing;
    TextRasterizer* r = textRasterizer();
    if (!r) return missing;
    for (char32_t c : utf8CodePoints(text))
        if (missing.find(c) == std::u32string::npos && !r->hasGlyph(c)) missing.push_back(c);
    return missing;
}

std::string describeCharacter(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return std::string(code) + " " + utf8FromCodePoint(c);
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
