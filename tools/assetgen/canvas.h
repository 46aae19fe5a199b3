#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "color.h"
#include "mask.h"
#include "path.h"

namespace assetgen {

// A colour that may vary over the canvas (gradients, wood grain); it is given pixel centres.
using Paint = std::function<Rgba(Vec2)>;

// RGBA picture kept premultiplied in floats, so layering and blurring stay exact until export.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const Path& path, const Rgba& colour);
    void fill(const Path& path, const Paint& paint);
    void fill(const Mask& mask, const Rgba& colour);
    void fill(const Mask& mask, const Paint& paint);
    // Paints every pixel: backgrounds such as the sky.
    void fillAll(const Paint& paint);

    Mask maskOf(const Path& path) const;

    // Draws `layer` over this canvas at the given opacity, pixel for pixel.
    void composite(const Canvas& layer, float opacity = 1.0f);
    // Approximately Gaussian blur (three box passes) for soft shadows and clouds.
    void blur(int radius);
    // Draws `source` over this canvas with its top left corner at (dx, dy).
    void blit(const Canvas& source, int dx, int dy);
    Canvas mirrored() const;
    // Keeps the picture only where the mask covers it: an inner shadow stays inside its panel.
    void clipTo(const Mask& mask);

    // Straight-alpha 8-bit RGBA rows, ready for PNG.
    std::vector<std::uint8_t> rgba8() const;
    // Alpha of one pixel; used by the output checks.
    float alphaAt(int x, int y) const;

private:
    void paintPixel(int x, int y, const Rgba& colour, float coverage);
    float* pixel(int x, int y) { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }
    const float* pixel(int x, int y) const { return &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4]; }

    int width_;
    int height_;
    std::vector<float> pixels_;
};

}  // namespace assetgen
