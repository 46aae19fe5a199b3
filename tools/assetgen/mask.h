#pragma once

#include <vector>

namespace assetgen {

// Coverage (0..1) of a shape over a rectangle of canvas pixels; outside the rectangle it is 0.
class Mask {
public:
    Mask() = default;
    Mask(int x0, int y0, int width, int height);

    int x0() const { return x0_; }
    int y0() const { return y0_; }
    int width() const { return width_; }
    int height() const { return height_; }

    float at(int x, int y) const;
    float& local(int lx, int ly) { return coverage_[static_cast<std::size_t>(ly * width_ + lx)]; }
    float local(int lx, int ly) const { return coverage_[static_cast<std::size_t>(ly * width_ + lx)]; }

    // Keeps only what both masks cover: hair inside the head, stripes inside the shirt.
    Mask intersected(const Mask& other) const;
    // Keeps what this mask covers and `other` does not.
    Mask subtracted(const Mask& other) const;

private:
    int x0_ = 0;
    int y0_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<float> coverage_;
};

}  // namespace assetgen
