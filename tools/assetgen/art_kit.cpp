/*
 * Builds shapes and paints that several painters share. Shapes come back as polygon paths, and the
 * two layering helpers prepare a separate canvas before laying it over the target. Coordinates
 * grow downwards, so "up" means a smaller y.
 */
#include "art_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::artKit {

namespace {
constexpr float pi = std::numbers::pi_v<float>;
}

Paint verticalGradient(float y0, float y1, Rgba top, Rgba bottom) {
    // y0 and y1 must differ. From 10 to 30, y = 15 mixes at 0.25; beyond the ends the mix stays at
    // 0 or 1.
    return [=](Vec2 p) { return Rgba::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

void wrapped(float periodX, float periodY, const std::function<void(Vec2)>& draw) {
    const float xs[] = {-periodX, 0.0f, periodX};
    const float ys[] = {-periodY, 0.0f, periodY};
    for (float dx : xs) {
        if (periodX == 0.0f && dx != 0.0f) {
            continue;
        }
        for (float dy : ys) {
            if (periodY == 0.0f && dy != 0.0f) {
                continue;
            }
            draw({dx, dy});
        }
    }
}

Path star(Vec2 c, float outer, float inner, float squeeze) {
    Path::Contour points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Starts straight up and steps 36 degrees, so even points are tips and odd ones notches.
        const float a = -pi / 2.0f + static_cast<float>(i) * pi / 5.0f;
        points.push_back({c.x + r * std::cos(a) * squeeze, c.y + r * std::sin(a)});
    }
    return Path::polygon(points);
}

Path heart(Vec2 c, float size) {
    // Two lobes and a point, traced as one contour so its outline has no inner seams.
    Path::Contour points;
    const int n = 48;
    for (int i = 0; i < n; ++i) {
        const float t = 2.0f * pi * static_cast<float>(i) / static_cast<float>(n);
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2.0f * t) - 2.0f * std::cos(3.0f * t) - std::cos(4.0f * t);
        // x runs from -16 to 16, so size is half the width; the tip, at t = pi with y = -17, lands
        // 15/16 of size below the centre.
        points.push_back({c.x + x * size / 16.0f, c.y - (y + 2.0f) * size / 16.0f});
    }
    return Path::polygon(points);
}

void dropShadow(Canvas& canvas, const Path& shape, float drop, int blur, float opacity) {
    // On a canvas of its own, so the blur softens the shadow and not what is already painted.
    Canvas shadow(canvas.width(), canvas.height());
    shadow.fill(shape.transformed(Affine::translation({0.0f, drop})), Rgba::hex(0x000000, opacity));
    shadow.blur(blur);
    canvas.composite(shadow);
}

void compositeInside(Canvas& canvas, Canvas layer, const Path& clip) {
    layer.clipTo(layer.maskOf(clip));
    canvas.composite(layer);
}

}  // namespace assetgen::artKit
