#include "engine/core/math.h"

#include <numbers>

namespace engine {

namespace {
constexpr float degToRad = std::numbers::pi_v<float> / 180.0f;
}

// t is not clamped: from 2 to 6, t = 1.5 gives 8.
Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

Quat Quat::fromEuler(Vec3 d) {
    auto axis = [](float deg, float ax, float ay, float az) {
        // A quaternion holds half the angle: 90 degrees about z gives w = z = 0.707.
        float h = deg * degToRad * 0.5f;
        float s = std::sin(h);
        return Quat{std::cos(h), ax * s, ay * s, az * s};
    };
    // z first, then x, then y: q = qy * qx * qz
    return (axis(d.y, 0, 1, 0) * axis(d.x, 1, 0, 0) * axis(d.z, 0, 0, 1)).normalized();
}

Vec3 Quat::toEuler() const {
    // Inverse of fromEuler's y * x * z order.
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN.
    sinX = std::fmax(-1.0f, std::fmin(1.0f, sinX));
    float ex = std::asin(sinX);
    float ey = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float ez = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    auto wrap = [](float rad) {
        float deg = rad / degToRad;
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself, which must become 0.
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
    // Most objects never turn; the full product gives the same numbers for them, slower.
    if (x == 0 && y == 0 && z == 0 && w == 1) return v;
    Quat p{0, v.x, v.y, v.z};
    Quat r = (*this) * p * inverse();
    return {r.x, r.y, r.z};
}

Quat Quat::normalized() const {
    float n = std::sqrt(w * w + x * x + y * y + z * z);
    // All zeros has no direction, so it becomes no rotation instead of dividing by zero.
    if (n == 0) return {};
    return {w / n, x / n, y / n, z / n};
}

Mat4 Mat4::trs(Vec3 t, Quat r, Vec3 s) {
    if (r.x == 0 && r.y == 0 && r.z == 0 && r.w == 1) {
        Mat4 out;
        out.m[0] = s.x, out.m[1] = 0, out.m[2] = 0, out.m[3] = 0;
        out.m[4] = 0, out.m[5] = s.y, out.m[6] = 0, out.m[7] = 0;
        out.m[8] = 0, out.m[9] = 0, out.m[10] = s.z, out.m[11] = 0;
        out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
        return out;
    }
    Vec3 cx = r.rotate({1, 0, 0}) * s.x;
    Vec3 cy = r.rotate({0, 1, 0}) * s.y;
    Vec3 cz = r.rotate({0, 0, 1}) * s.z;
    Mat4 out;
    out.m[0] = cx.x, out.m[1] = cx.y, out.m[2] = cx.z, out.m[3] = 0;
    out.m[4] = cy.x, out.m[5] = cy.y, out.m[6] = cy.z, out.m[7] = 0;
    out.m[8] = cz.x, out.m[9] = cz.y, out.m[10] = cz.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float v = 0;
            for (int k = 0; k < 4; ++k) v += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = v;
        }
    return r;
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 Mat4::inverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Mat4 r;
    // For a trs() matrix det is the product of the three scales, negative when mirrored, hence
    // fabs.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale has no inverse; a child under it keeps its offset rather than exploding.
        r.m[12] = -m[12], r.m[13] = -m[13], r.m[14] = -m[14];
        return r;
    }
    float inv = 1.0f / det;
    float D = -(b * i - c * h), E = a * i - c * g, F = -(a * h - b * g);
    float G = b * f - c * e, H = -(a * f - c * d), I = a * e - b * d;
    r.m[0] = A * inv, r.m[4] = D * inv, r.m[8] = G * inv;
    r.m[1] = B * inv, r.m[5] = E * inv, r.m[9] = H * inv;
    r.m[2] = C * inv, r.m[6] = F * inv, r.m[10] = I * inv;
    Vec3 t{m[12], m[13], m[14]};
    // The offset is undone in the inverse's own axes: with scale 2 and offset 10, m[12] is -5, so
    // 14 maps back to 2.
    r.m[12] = -(r.m[0] * t.x + r.m[4] * t.y + r.m[8] * t.z);
    r.m[13] = -(r.m[1] * t.x + r.m[5] * t.y + r.m[9] * t.z);
    r.m[14] = -(r.m[2] * t.x + r.m[6] * t.y + r.m[10] * t.z);
    return r;
}

}  // namespace engine
