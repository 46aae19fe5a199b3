#include "engine/backend/sdl_text_rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

#include "engine/core/log.h"

namespace engine {

namespace {

// A score label that changes every frame makes a new picture every frame; past this many the
// cache starts again rather than growing for the whole run.
constexpr std::size_t maxCachedTexts = 512;
constexpr int emojiStrike = 109;

// The surface as an Image, and whether SDL could convert it.
std::shared_ptr<Image> toImage(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto img = std::make_shared<Image>();
    img->width = rgba->w;
    img->height = rgba->h;
    img->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&img->rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

// The smallest rectangle holding every pixel that is not fully transparent.
SDL_Rect opaqueBounds(const Image& img) {
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y)[3] != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The glyph's own picture, fitted into a square `size` pixels high and centred, so every emoji
// fills a square UI box the same way whatever the font's line spacing.
ImagePtr fitSquare(const Image& glyph, int size) {
    SDL_Rect b = opaqueBounds(glyph);
    if (b.w == 0) return nullptr;
    float k = static_cast<float>(size) / static_cast<float>(std::max(b.w, b.h));
    int w = std::max(1, static_cast<int>(std::lround(b.w * k)));
    int h = std::max(1, static_cast<int>(std::lround(b.h * k)));
    std::vector<unsigned char> scaled(static_cast<std::size_t>(w) * h * 4);
    const unsigned char* src = glyph.pixel(b.x, b.y);
    if (!stbir_resize_uint8_srgb(src, b.w, b.h, glyph.width * 4, scaled.data(), w, h, w * 4, 4, 3, 0)) return nullptr;
    auto out = std::make_shared<Image>();
    out->width = out->height = size;
    out->rgba.assign(static_cast<std::size_t>(size) * size * 4, 0);
    int ox = (size - w) / 2, oy = (size - h) / 2;
    for (int y = 0; y < h; ++y)
        std::memcpy(&out->rgba[(static_cast<std::size_t>(y + oy) * size + ox) * 4],
                    &scaled[static_cast<std::size_t>(y) * w * 4], static_cast<std::size_t>(w) * 4);
    return out;
}

// SDL_ttf makes wrapped text as wide as the wrap width; the picture is cut to its widest line
// so that it can be aligned in a box like any other text.
std::shared_ptr<Image> cropColumns(std::shared_ptr<Image> img) {
    SDL_Rect b = opaqueBounds(*img);
    if (b.w == 0 || b.w == img->width) return img;
    auto out = std::make_shared<Image>();
    out->width = b.w;
    out->height = img->height;
    out->rgba.resize(static_cast<std::size_t>(b.w) * img->height * 4);
    for (int y = 0; y < img->height; ++y)
        std::memcpy(&out->rgba[static_cast<std::size_t>(y) * b.w * 4], img->pixel(b.x, y),
                    static_cast<std::size_t>(b.w) * 4);
    return out;
}

int ttfAlign(TextAlign a) {
    switch (a) {
        case TextAlign::center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlign::left:
            break;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

Uint8 channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

}  // namespace

SdlTextRasterizer::SdlTextRasterizer(std::string textFont, std::string emojiFont)
    : textFontPath_(std::move(textFont)), emojiFontPath_(std::move(emojiFont)) {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // Opened now, so a missing font package shows at start and not at the first label.
    if (!font(24)) {
        TTF_Quit();
        throw std::runtime_error("cannot open the text font " + textFontPath_ + ": " + TTF_GetError());
    }
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (emojiFont_) TTF_CloseFont(emojiFont_);
    TTF_Quit();
}

TTF_Font* SdlTextRasterizer::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(textFontPath_.c_str(), pixelSize);
    if (f) fonts_[pixelSize] = f;
    return f;
}

ImagePtr SdlTextRasterizer::text(const std::string& utf8, int pixelSize, Color color, int wrapWidth, TextAlign align) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    wrapWidth = std::max(0, wrapWidth);
    TextKey key{utf8, pixelSize, color.r, color.g, color.b, color.a, wrapWidth, static_cast<int>(align)};
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    TTF_Font* f = font(pixelSize);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, ttfAlign(align));
    // The wrapped call with width 0 still breaks at newlines, which the plain one draws as boxes.
    SDL_Color fg{channel(color.r), channel(color.g), channel(color.b), 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), fg, static_cast<Uint32>(wrapWidth));
    if (!s) return nullptr;
    std::shared_ptr<Image> img = toImage(s);
    SDL_FreeSurface(s);
    if (!img) return nullptr;
    if (wrapWidth > 0) img = cropColumns(std::move(img));
    // Applied here rather than through SDL_ttf, whose handling of a translucent colour has
    // changed between releases.
    if (color.a < 1)
        for (std::size_t i = 3; i < img->rgba.size(); i += 4)
            img->rgba[i] = static_cast<std::uint8_t>(std::lround(img->rgba[i] * std::clamp(color.a, 0.0f, 1.0f)));
    if (texts_.size() >= maxCachedTexts) texts_.clear();
    texts_[key] = img;
    return img;
}

bool SdlTextRasterizer::hasGlyph(char32_t c) {
    // Line breaks and tabs are layout, not glyphs.
    if (c < 0x20) return true;
    TTF_Font* f = font(24);
    return !f || TTF_GlyphIsProvided32(f, static_cast<Uint32>(c)) != 0;
}

ImagePtr SdlTextRasterizer::emoji(const std::string& utf8, int pixelSize) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(utf8, pixelSize);
    if (auto it = emoji_.find(key); it != emoji_.end()) return it->second;
    // Opened at the first emoji: the pictures the banks use are drawn at build time, so only an
    // emoji added since the last build needs the font, and a machine without it still plays.
    if (!emojiFont_ && !emojiFontTried_) {
        emojiFontTried_ = true;
        emojiFont_ = TTF_OpenFont(emojiFontPath_.c_str(), emojiStrike);
        if (!emojiFont_)
            log("the emoji font " + emojiFontPath_ + " cannot be opened (" + TTF_GetError() +
                "); emoji without a built picture are left out");
    }
    if (!emojiFont_) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(emojiFont_, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    std::shared_ptr<Image> glyph = toImage(s);
    SDL_FreeSurface(s);
    if (!glyph) return nullptr;
    ImagePtr img = fitSquare(*glyph, pixelSize);
    if (img) emoji_[key] = img;
    return img;
}

}  // namespace engine
