#pragma once

#include "vec2.h"

namespace assetgen {

// 2D affine map; composed right to left like matrices (a * b applies b first).
class Affine {
public:
    Affine() = default;

    static Affine translation(Vec2 offset);
    static Affine rotation(float radians, Vec2 pivot = {});
    static Affine scaling(float sx, float sy, Vec2 pivot = {});

    Vec2 apply(Vec2 p) const;
    // How much lengths grow under this map, for choosing how finely to flatten curves.
    float scaleFactor() const;

    friend Affine operator*(const Affine& outer, const Affine& inner);

private:
    Affine(float a, float b, float c, float d, float e, float f) : a_(a), b_(b), c_(c), d_(d), e_(e), f_(f) {}

    // x' = a x + c y + e, y' = b x + d y + f
    float a_ = 1.0f, b_ = 0.0f, c_ = 0.0f, d_ = 1.0f, e_ = 0.0f, f_ = 0.0f;
};

}  // namespace assetgen
