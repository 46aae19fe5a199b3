/*
 * Keeps the last rasterised picture together with the inputs that shaped it, and asks the
 * installed rasterizer again only when one of them differs.
 */
#include "engine/ui/text_image.h"

namespace engine {

ImagePtr TextImage::get(const std::string& text, int pixelSize, Color color, int wrapWidth, TextAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    Key key{text, pixelSize, color, wrapWidth, align};
    if (valid_ && key == key_) return image_;
    TextRasterizer* r = textRasterizer();
    if (!r) return nullptr;
    image_ = r->text(text, pixelSize, color, wrapWidth, align);
    key_ = std::move(key);
    // Set even when the rasterizer gave null, so the same request is not repeated.
    valid_ = true;
    return image_;
}

}  // namespace engine
