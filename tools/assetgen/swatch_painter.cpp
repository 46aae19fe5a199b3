#include "swatch_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// How much of the pixel a band `width` wide, repeating every `period` along `t`, covers: the
// edges are smoothed over one pixel so that no pattern shimmers when the picture is scaled down.
float band(float t, float period, float width) {
    const float d = std::fabs(t - period * std::floor(t / period) - period / 2.0f);
    return clamp01(width / 2.0f - d + 0.5f);
}

// The offset of `p` from the nearest point of a square grid of `period`.
Vec2 fromGrid(Vec2 p, float period) {
    const auto off = [period](float v) { return v - period * std::round(v / period); };
    return {off(p.x), off(p.y)};
}

float coverage(SwatchPainter::Pattern pattern, Vec2 p) {
    using P = SwatchPainter::Pattern;
    switch (pattern) {
        case P::stripes:
            return band(p.y, 36.0f, 14.0f);
        case P::columns:
            return band(p.x, 36.0f, 14.0f);
        case P::diagonals:
            return band((p.x + p.y) / std::numbers::sqrt2_v<float>, 32.0f, 12.0f);
        case P::checks: {
            const int cx = static_cast<int>(std::floor(p.x / 32.0f)), cy = static_cast<int>(std::floor(p.y / 32.0f));
            return (cx + cy) % 2 == 0 ? 1.0f : 0.0f;
        }
        case P::dots: {
            // Every other row shifted by half a step, as polka dots are printed.
            const float row = std::round(p.y / 32.0f);
            const Vec2 shifted{p.x + (static_cast<int>(row) % 2 == 0 ? 0.0f : 16.0f), p.y};
            return clamp01(8.0f - fromGrid(shifted, 32.0f).length() + 0.5f);
        }
        case P::waves:
            return band(p.y + 7.0f * std::sin(p.x * 2.0f * pi / 56.0f), 32.0f, 10.0f);
        case P::rings: {
            const float d = fromGrid(p, 44.0f).length();
            return clamp01(2.5f - std::fabs(d - 11.0f) + 0.5f);
        }
        case P::grid:
            return std::max(band(p.x, 30.0f, 5.0f), band(p.y, 30.0f, 5.0f));
        case P::zigzag: {
            const float phase = p.x / 20.0f - std::floor(p.x / 20.0f);
            return band(p.y + 9.0f * std::fabs(2.0f * phase - 1.0f), 34.0f, 9.0f);
        }
        case P::diamonds: {
            const Vec2 d = fromGrid(p, 34.0f);
            return clamp01(11.0f - (std::fabs(d.x) + std::fabs(d.y)) + 0.5f);
        }
        case P::crosses: {
            const Vec2 d = fromGrid(p, 40.0f);
            const auto arm = [](float across, float along) {
                return std::min(clamp01(3.5f - std::fabs(across) + 0.5f), clamp01(11.0f - std::fabs(along) + 0.5f));
            };
            return std::max(arm(d.x, d.y), arm(d.y, d.x));
        }
    }
    return 0.0f;
}

}  // namespace

const std::vector<SwatchPainter::Swatch>& SwatchPainter::swatches() {
    // Light colours carry a darker pattern, dark ones a lighter one; no two share a pattern.
    static const std::vector<Swatch> list = {
        {"kirmizi", Rgba::hex(0xe53935), Rgba::hex(0xa31f1b), Pattern::stripes},
        {"turuncu", Rgba::hex(0xfb8c00), Rgba::hex(0xb85f00), Pattern::dots},
        {"sari", Rgba::hex(0xfdd835), Rgba::hex(0xc2a000), Pattern::diagonals},
        {"yesil", Rgba::hex(0x43a047), Rgba::hex(0x25672a), Pattern::checks},
        {"mavi", Rgba::hex(0x1e88e5), Rgba::hex(0x8cc8f7), Pattern::waves},
        {"mor", Rgba::hex(0x8e24aa), Rgba::hex(0xc987e0), Pattern::columns},
        {"pembe", Rgba::hex(0xf48fb1), Rgba::hex(0xd24f7d), Pattern::rings},
        {"kahverengi", Rgba::hex(0x7b5142), Rgba::hex(0xb08876), Pattern::grid},
        {"siyah", Rgba::hex(0x1f1f1f), Rgba::hex(0x5c5c5c), Pattern::zigzag},
        {"beyaz", Rgba::hex(0xfbfbfb), Rgba::hex(0xd0d0d0), Pattern::diamonds},
        {"gri", Rgba::hex(0x9e9e9e), Rgba::hex(0x6a6a6a), Pattern::crosses},
    };
    return list;
}

Canvas SwatchPainter::swatch(const Swatch& s) {
    Canvas canvas(pixels, pixels);
    const Vec2 centre{pixels / 2.0f, pixels / 2.0f};
    const float side = pixels * 0.80f, corner = pixels * 0.16f;
    const Path square = Path::roundedRect(centre, side, side, corner);
    // A dark ring outside a light one: one of the two stands out on any panel, and the light one
    // parts a black swatch from a dark background, the dark one a white swatch from a white one.
    canvas.fill(square.dilated(pixels * 0.055f), Rgba::hex(0x262626));
    canvas.fill(square.dilated(pixels * 0.025f), Rgba::hex(0xffffff));
    canvas.fill(square, [&s](Vec2 p) { return Rgba::mix(s.colour, s.tone, coverage(s.pattern, p)); });
    return canvas;
}

}  // namespace assetgen
