#pragma once
// One rasterised text, kept until something that shapes its pixels changes: labels are drawn
// every frame, and rasterising with the font is far dearer than drawing a picture.
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class TextImage {
public:
    // Null when there is nothing to draw or no rasterizer is installed (bare tests).
    ImagePtr get(const std::string& text, int pixelSize, Color color, int wrapWidth, TextAlign align);

private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        Color color;
        int wrapWidth = 0;
        TextAlign align = TextAlign::left;
        friend bool operator==(const Key&, const Key&) = default;
    };
    Key key_;
    ImagePtr image_;
    bool valid_ = false;
};

}  // namespace engine
