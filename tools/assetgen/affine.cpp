/*
 * Builds 2D maps and multiplies them; a turn or scaling about a pivot is a move to the origin, the
 * plain map and a move back.
 */
#include "affine.h"

#include <cmath>

namespace assetgen {

Affine Affine::translation(Vec2 offset) { return {1.0f, 0.0f, 0.0f, 1.0f, offset.x, offset.y}; }

Affine Affine::rotation(float radians, Vec2 pivot) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const Affine turn{c, s, -s, c, 0.0f, 0.0f};
    return translation(pivot) * turn * translation(pivot * -1.0f);
}

Affine Affine::scaling(float sx, float sy, Vec2 pivot) {
    return translation(pivot) * Affine{sx, 0.0f, 0.0f, sy, 0.0f, 0.0f} * translation(pivot * -1.0f);
}

Vec2 Affine::apply(Vec2 p) const { return {a_ * p.x + c_ * p.y + e_, b_ * p.x + d_ * p.y + f_}; }

// The root of the area change: scaling by 4 and 1 gives 2. A mirroring map has a negative
// determinant, hence fabs.
float Affine::scaleFactor() const { return std::sqrt(std::fabs(a_ * d_ - b_ * c_)); }

Affine operator*(const Affine& o, const Affine& i) {
    // The inner offset goes through the outer map before the outer offset is added.
    return {o.a_ * i.a_ + o.c_ * i.b_, o.b_ * i.a_ + o.d_ * i.b_,        o.a_ * i.c_ + o.c_ * i.d_,
            o.b_ * i.c_ + o.d_ * i.d_, o.a_ * i.e_ + o.c_ * i.f_ + o.e_, o.b_ * i.e_ + o.d_ * i.f_ + o.f_};
}

}  // namespace assetgen
