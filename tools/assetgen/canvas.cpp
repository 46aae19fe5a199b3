/*
 * Paints shapes into a float RGBA buffer and turns it into bytes for export. A path is first
 * rasterised into a coverage mask, and fills pass each covered pixel to paintPixel, which
 * multiplies the straight colour by its alpha. Layering, blurring and clipping then work on those
 * premultiplied values directly, and rgba8 divides the alpha out again. Code that writes pixels
 * must keep colour and alpha scaled together.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

#include "rasteriser.h"

namespace assetgen {

// Starts as all zeros, which is fully transparent. The cast comes first so that the size is
// multiplied as size_t, not int.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

Mask Canvas::maskOf(const Path& path) const { return Rasteriser::rasterise(path, width_, height_); }

void Canvas::fill(const Path& path, const Rgba& colour) { fill(maskOf(path), colour); }

void Canvas::fill(const Path& path, const Paint& paint) { fill(maskOf(path), paint); }

void Canvas::fill(const Mask& mask, const Rgba& colour) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // local() counts from the mask's own corner, so x0 and y0 move the position onto the
            // canvas.
            paintPixel(mask.x0() + x, mask.y0() + y, colour, mask.local(x, y));
        }
    }
}

void Canvas::fill(const Mask& mask, const Paint& paint) {
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            const float c = mask.local(x, y);
            // Skips the paint call, which may be costly, where the shape doesn't reach.
            if (c > 0.0f) {
                const int px = mask.x0() + x;
                const int py = mask.y0() + y;
                paintPixel(px, py, paint({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f}), c);
            }
        }
    }
}

void Canvas::fillAll(const Paint& paint) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            paintPixel(x, y, paint({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}), 1.0f);
        }
    }
}

// Blends one straight-alpha colour over the stored pixel. Positions off the canvas are dropped
// here, so the mask fills need no bounds checks of their own.
void Canvas::paintPixel(int x, int y, const Rgba& colour, float coverage) {
    if (coverage <= 0.0f || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
    float* p = pixel(x, y);
    const float keep = 1.0f - a;
    // Half-covered opaque red over opaque white gives a = 0.5, so red stays 1, green and blue fall
    // to 0.5 and alpha stays 1.
    p[0] = colour.r * a + p[0] * keep;
    p[1] = colour.g * a + p[1] * keep;
    p[2] = colour.b * a + p[2] * keep;
    p[3] = a + p[3] * keep;
}

void Canvas::composite(const Canvas& layer, float opacity) {
    // Layers of another size are aligned at the top left and only the shared area is drawn.
    const int w = std::min(width_, layer.width_);
    const int h = std::min(height_, layer.height_);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float* s = layer.pixel(x, y);
            float* d = pixel(x, y);
            const float keep = 1.0f - s[3] * opacity;
            for (int c = 0; c < 4; ++c) {
                // The layer's colour already contains its alpha, so only the opacity scales it;
                // multiplying by s[3] as well would darken soft edges.
                d[c] = s[c] * opacity + d[c] * keep;
            }
        }
    }
}

void Canvas::blit(const Canvas& source, int dx, int dy) {
    for (int y = 0; y < source.height_; ++y) {
        for (int x = 0; x < source.width_; ++x) {
            const int tx = x + dx;
            const int ty = y + dy;
            if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) {
                continue;
            }
            const float* s = source.pixel(x, y);
            float* d = pixel(tx, ty);
            const float keep = 1.0f - s[3];
            for (int c = 0; c < 4; ++c) {
                d[c] = s[c] + d[c] * keep;
            }
        }
    }
}

void Canvas::blur(int radius) {
    if (radius <= 0) {
        return;
    }
    // Shared by all passes, so its storage can be reused from one row or column to the next.
    std::vector<float> line;
    const auto boxPass = [&](int count, int stride, float* start) {
        // Running box sum over one row or column; edges read as transparent.
        line.assign(static_cast<std::size_t>(count) * 4, 0.0f);
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            // Starts radius steps early so the window is filled by the time i reaches 0. It then
            // covers i - radius to i + radius: with radius 1, the row 0 3 0 becomes 1 1 1.
            for (int i = -radius; i < count + radius; ++i) {
                const int add = i + radius;
                if (add < count) {
                    sum += start[static_cast<std::ptrdiff_t>(add) * stride + c];
                }
                const int drop = i - radius - 1;
                if (drop >= 0) {
                    sum -= start[static_cast<std::ptrdiff_t>(drop) * stride + c];
                }
                if (i >= 0 && i < count) {
                    // Divides by the full window width even at the borders, so a picture touching
                    // the edge fades there.
                    line[static_cast<std::size_t>(i) * 4 + c] = sum / static_cast<float>(2 * radius + 1);
                }
            }
        }
        // Copied back only after the sums are done, because the running sum still subtracts
        // original values behind the current position.
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < 4; ++c) {
                start[static_cast<std::ptrdiff_t>(i) * stride + c] = line[static_cast<std::size_t>(i) * 4 + c];
            }
        }
    };
    // Stride counts floats: 4 steps along a row, width_ * 4 down a column. Each round widens the
    // reach by radius, so a shape spreads up to 3 * radius pixels.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) {
            boxPass(width_, 4, pixel(0, y));
        }
        for (int x = 0; x < width_; ++x) {
            boxPass(height_, width_ * 4, pixel(x, 0));
        }
    }
}

Canvas Canvas::mirrored() const {
    Canvas out(width_, height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            std::copy_n(pixel(x, y), 4, out.pixel(width_ - 1 - x, y));
        }
    }
    return out;
}

void Canvas::clipTo(const Mask& mask) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float keep = mask.at(x, y);
            float* p = pixel(x, y);
            // Scales alpha along with the colour, which keeps the pixel premultiplied.
            for (int c = 0; c < 4; ++c) {
                p[c] *= keep;
            }
        }
    }
}

std::vector<std::uint8_t> Canvas::rgba8() const {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    // Adding a half and cutting off rounds these non-negative values like lround, without the
    // library call that made export the slowest step of the generator.
    const auto quantise = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (std::size_t i = 0; i < out.size(); i += 4) {
        const float a = pixels_[i + 3];
        // Fully transparent pixels get black colour so identical pictures give identical bytes.
        const float inv = a > 1e-6f ? 1.0f / a : 0.0f;
        out[i] = quantise(pixels_[i] * inv);
        out[i + 1] = quantise(pixels_[i + 1] * inv);
        out[i + 2] = quantise(pixels_[i + 2] * inv);
        out[i + 3] = quantise(a);
        // An alpha above 1e-6 but below about 0.002 still rounds to 0, so its colour has to be
        // cleared here too.
        if (out[i + 3] == 0) {
            out[i] = out[i + 1] = out[i + 2] = 0;
        }
    }
    return out;
}

// x and y must lie inside the canvas, as pixel() indexes without checking.
float Canvas::alphaAt(int x, int y) const { return pixel(x, y)[3]; }

}  // namespace assetgen
