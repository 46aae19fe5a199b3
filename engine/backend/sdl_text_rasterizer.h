#pragma once
// Text and emoji pictures over SDL_ttf (private to the backend). Text is DejaVu Sans; emoji come
// from Noto Color Emoji, a bitmap font with a single 109 px strike that is opened at that size
// and scaled. Pictures are cached, so a label drawn every frame is rasterised once.
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

#include "engine/render/renderer.h"

namespace engine {

class SdlTextRasterizer : public TextRasterizer {
public:
    // Throws std::runtime_error when a font file cannot be opened.
    SdlTextRasterizer(std::string textFont, std::string emojiFont);
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    ImagePtr text(const std::string& utf8, int pixelSize, Color color, int wrapWidth, TextAlign align) override;
    ImagePtr emoji(const std::string& utf8, int pixelSize) override;
    bool hasGlyph(char32_t c) override;

private:
    TTF_Font* font(int pixelSize);

    using TextKey = std::tuple<std::string, int, float, float, float, float, int, int>;
    std::string textFontPath_;
    std::map<int, TTF_Font*> fonts_;
    std::string emojiFontPath_;
    TTF_Font* emojiFont_ = nullptr;
    bool emojiFontTried_ = false;
    std::map<TextKey, ImagePtr> texts_;
    std::map<std::pair<std::string, int>, ImagePtr> emoji_;
};

}  // namespace engine
