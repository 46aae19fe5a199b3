/*
 * Turns a string into a picture through the page's drawing functions and keeps it in a map, so the
 * same request is answered without another call. Both methods take one path: turn down an empty
 * request, look up the key, empty a full map, draw, store. A null result is stored too, so a
 * failed drawing is not tried again until the map is emptied.
 */
#include "engine/backend/web/canvas_text_rasterizer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/io/web/web_js.h"

namespace engine {

namespace {

ImagePtr adopt(unsigned char* pixels, const int* size) {
    if (!pixels) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = size[0];
    img->height = size[1];
    // Four bytes a pixel, so 200 by 30 gives 24000; the cast comes first to keep the product out
    // of int.
    const std::size_t bytes = static_cast<std::size_t>(size[0]) * size[1] * 4;
    img->rgba.assign(pixels, pixels + bytes);
    std::free(pixels);
    return img;
}

int alignCode(TextAlign a) {
    switch (a) {
        case TextAlign::center:
            return 1;
        case TextAlign::right:
            return 2;
        case TextAlign::left:
            break;
    }
    return 0;
}

}  // namespace

ImagePtr CanvasTextRasterizer::text(const std::string& utf8, int pixelSize, Color color, int wrapWidth,
                                    TextAlign align) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    // Done before the key is built, so widths of -1 and 0 share one entry.
    wrapWidth = std::max(0, wrapWidth);
    Key key{utf8, pixelSize, color.r, color.g, color.b, color.a, wrapWidth, alignCode(align)};
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    // Drops the map's references only; a picture a caller still holds lives on.
    if (texts_.size() >= maxCached) texts_.clear();
    int size[2] = {0, 0};
    ImagePtr img = adopt(
        bilgiyolu_text(utf8.c_str(), pixelSize, color.r, color.g, color.b, color.a, wrapWidth, alignCode(align), size),
        size);
    texts_[key] = img;
    return img;
}

ImagePtr CanvasTextRasterizer::emoji(const std::string& utf8, int pixelSize) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(utf8, pixelSize);
    if (auto it = emoji_.find(key); it != emoji_.end()) return it->second;
    if (emoji_.size() >= maxCached) emoji_.clear();
    int size[2] = {0, 0};
    ImagePtr img = adopt(bilgiyolu_emoji(utf8.c_str(), pixelSize, size), size);
    emoji_[key] = img;
    return img;
}

}  // namespace engine
