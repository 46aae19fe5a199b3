/*
 * Creates coverage masks and combines them pixel by pixel in shared canvas coordinates.
 */
#include "mask.h"

#include <algorithm>

namespace assetgen {

// Negative sizes become 0, so masks that do not overlap intersect to an empty one.
Mask::Mask(int x0, int y0, int width, int height)
    : x0_(x0),
      y0_(y0),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      coverage_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f) {}

float Mask::at(int x, int y) const {
    const int lx = x - x0_;
    const int ly = y - y0_;
    if (lx < 0 || ly < 0 || lx >= width_ || ly >= height_) {
        return 0.0f;
    }
    return local(lx, ly);
}

// Multiplying keeps edges soft: 0.5 times 0.5 gives 0.25. The result covers just the common
// rectangle.
Mask Mask::intersected(const Mask& other) const {
    const int x0 = std::max(x0_, other.x0_);
    const int y0 = std::max(y0_, other.y0_);
    const int x1 = std::min(x0_ + width_, other.x0_ + other.width_);
    const int y1 = std::min(y0_ + height_, other.y0_ + other.height_);
    Mask out(x0, y0, x1 - x0, y1 - y0);
    for (int y = 0; y < out.height_; ++y) {
        for (int x = 0; x < out.width_; ++x) {
            out.local(x, y) = at(x0 + x, y0 + y) * other.at(x0 + x, y0 + y);
        }
    }
    return out;
}

// The result keeps this mask's rectangle; where `other` does not reach, at() gives 0 and the
// coverage stays.
Mask Mask::subtracted(const Mask& other) const {
    Mask out = *this;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            out.local(x, y) *= 1.0f - other.at(x0_ + x, y0_ + y);
        }
    }
    return out;
}

}  // namespace assetgen
