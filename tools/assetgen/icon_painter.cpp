#include "icon_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

Path star(Vec2 centre, float outer, float inner) {
    Path::Contour points;
    for (int k = 0; k < 10; ++k) {
        const float a = -pi / 2.0f + static_cast<float>(k) * pi / 5.0f;
        const float r = k % 2 == 0 ? outer : inner;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Path::polygon(points);
}

}  // namespace

Canvas IconPainter::icon(int size) {
    Canvas canvas(size, size);
    // Drawn on a 256-pixel grid and scaled, so every size has the same picture.
    const float s = static_cast<float>(size) / 256.0f;
    const Affine toSize = Affine::scaling(s, s);
    const auto at = [&](const Path& p) { return p.transformed(toSize); };

    const Path tile = Path::roundedRect({128.0f, 128.0f}, 240.0f, 240.0f, 48.0f);
    const Mask inside = canvas.maskOf(at(tile));
    canvas.fill(at(tile), [s](Vec2 p) {
        return Rgba::mix(Rgba::hex(0x5ab4f0), Rgba::hex(0xc9ecff), std::clamp(p.y / (256.0f * s) * 1.4f, 0.0f, 1.0f));
    });

    // Two hills, the far one paler.
    Canvas land(size, size);
    land.fill(at(Path::ellipse({60.0f, 250.0f}, 150.0f, 95.0f)), Rgba::hex(0x8fd16a));
    land.fill(at(Path::ellipse({200.0f, 262.0f}, 150.0f, 110.0f)), Rgba::hex(0x5cb848));
    // The road: wide at the front, narrowing as it winds up the hill.
    const Path::Contour road{{150.0f, 262.0f}, {128.0f, 226.0f}, {92.0f, 200.0f}, {104.0f, 176.0f}, {140.0f, 160.0f}};
    land.fill(at(Path::polyline(road, 34.0f)), Rgba::hex(0xf6d37a));
    land.fill(at(Path::polyline({{150.0f, 262.0f}, {128.0f, 226.0f}}, 44.0f)), Rgba::hex(0xf6d37a));
    land.clipTo(inside);
    canvas.composite(land);

    // The star the road leads to, with a soft glow so it reads at 16 pixels too.
    Canvas glow(size, size);
    glow.fill(at(Path::circle({150.0f, 84.0f}, 50.0f)), Rgba::hex(0xfff6c0, 0.7f));
    glow.blur(std::max(1, static_cast<int>(12.0f * s)));
    glow.clipTo(inside);
    canvas.composite(glow);
    canvas.fill(at(star({150.0f, 84.0f}, 48.0f, 21.0f).dilated(5.0f)), Rgba::hex(0xe09a1a));
    canvas.fill(at(star({150.0f, 84.0f}, 48.0f, 21.0f)), Rgba::hex(0xffd23f));
    return canvas;
}

}  // namespace assetgen
