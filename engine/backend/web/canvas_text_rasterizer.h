#pragma once
// Text and emoji drawn by the browser's canvas: the DejaVu font the page loads before the game
// starts (the desktop's very font file, served with the page), and the browser's colour emoji.
// Pictures are kept like the desktop's, so a label drawn every frame is made once.
#include <map>
#include <string>
#include <tuple>

#include "engine/render/renderer.h"

namespace engine {

class CanvasTextRasterizer : public TextRasterizer {
public:
    ImagePtr text(const std::string& utf8, int pixelSize, Color color, int wrapWidth, TextAlign align) override;
    ImagePtr emoji(const std::string& utf8, int pixelSize) override;

    // A score label that changes every frame makes a new picture every frame; past this many the
    // cache starts again rather than growing for the whole run.
    static constexpr std::size_t maxCached = 512;

private:
    using Key = std::tuple<std::string, int, float, float, float, float, int, int>;
    std::map<Key, ImagePtr> texts_;
    std::map<std::pair<std::string, int>, ImagePtr> emoji_;
};

}  // namespace engine
