#pragma once

#include <cmath>

namespace assetgen {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }

    float length() const { return std::sqrt(x * x + y * y); }
};

// Direction of a limb hanging down (y grows downwards) and swung by `angle` radians towards +x.
inline Vec2 hangingDirection(float angle) { return {std::sin(angle), std::cos(angle)}; }

}  // namespace assetgen
