/*
 * Paints the level's scenery in code, each picture on a canvas of its own that is returned
 * finished. Shapes are placed in pixels with y growing downwards and laid on from back to front,
 * so a later call covers an earlier one. The functions share no state and can run in any order,
 * but ground and earth must agree on one soil colour. Where a picture tiles, shapes are repeated,
 * overshoot the edge or follow whole waves so that opposite edges meet.
 */
#include "tile_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "random.h"
#include "sketch.h"

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The fraction is clamped, so the colour stays at top above y0 and at bottom below y1; y 37
// between 10 and 64 gives an even mix. The two heights must differ, since their difference is the
// divisor.
Paint verticalGradient(float y0, float y1, Rgba top, Rgba bottom) {
    return [=](Vec2 p) { return Rgba::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// A thin wavy line for wood grain.
Path grainLine(float x0, float x1, float y, float wobble, float phase) {
    Path::Contour points;
    for (float x = x0; x <= x1; x += 4.0f) {
        points.push_back({x, y + wobble * std::sin(x * 0.07f + phase)});
    }
    return Path::polyline(points, 1.1f);
}

}  // namespace

Canvas TilePainter::earth() {
    constexpr float size = 256.0f;
    Canvas canvas(256, 256);
    const Sketch sketch(canvas, Affine{}, 1.6f);
    // The colour the ground tile's earth ends in, so the soil continues below it without a seam.
    canvas.fill(Path::rect(-4.0f, -4.0f, size + 8.0f, size + 8.0f), Rgba::hex(0x7b4b26));
    Random random(2002);
    // Scattered specks and stones are drawn in all nine neighbouring copies of the tile so that
    // whatever crosses an edge comes back on the other side.
    const auto wrapped = [&](auto&& draw) {
        for (float dx : {-size, 0.0f, size})
            for (float dy : {-size, 0.0f, size}) draw(Vec2{dx, dy});
    };
    for (int i = 0; i < 160; ++i) {
        // Position and size are drawn outside wrapped, so the nine copies of a speck are alike;
        // drawn inside, each copy would differ and the edges would no longer match.
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        const float r = random.uniform(0.8f, 2.0f);
        wrapped([&](Vec2 s) { canvas.fill(Path::circle(c + s, r), Rgba::hex(0x5d3719, 0.55f)); });
    }
    for (int i = 0; i < 14; ++i) {
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        const float rx = random.uniform(4.0f, 9.0f);
        const float ry = rx * random.uniform(0.55f, 0.75f);
        const std::uint32_t colour = i % 2 ? 0x9e9e9e : 0x8a8580;
        wrapped([&](Vec2 s) {
            sketch.draw(Path::ellipse(c + s, rx, ry), Rgba::hex(colour));
            sketch.plain(Path::ellipse(c + s + Vec2{-rx * 0.3f, -ry * 0.35f}, rx * 0.4f, ry * 0.3f),
                         Rgba::hex(0xffffff, 0.4f));
        });
    }
    return canvas;
}

Canvas TilePainter::ground() {
    constexpr float width = 256.0f;
    Canvas canvas(256, 64);
    const Sketch sketch(canvas, Affine{}, 1.6f);

    // The gradient reaches its lower colour at y 64, the canvas's bottom edge, where earth's flat
    // fill takes over; change that colour in both places.
    canvas.fill(Path::rect(-4.0f, 10.0f, width + 8.0f, 60.0f),
                verticalGradient(10.0f, 64.0f, Rgba::hex(0xa5703f), Rgba::hex(0x7b4b26)));
    Random random(1001);
    // Everything scattered over the earth is drawn three times, one tile width apart, so that
    // whatever crosses the right edge comes back in on the left and the tile repeats seamlessly.
    const auto wrapped = [&](auto&& draw) {
        for (float shift : {-width, 0.0f, width}) {
            draw(shift);
        }
    };
    for (int i = 0; i < 40; ++i) {
        const float x = random.uniform(0.0f, width);
        // The lowest speck ends at 62 + 1.8 = 63.8, inside the 64 pixel height, so copies are
        // needed sideways only.
        const float y = random.uniform(24.0f, 62.0f);
        const float r = random.uniform(0.8f, 1.8f);
        wrapped([&](float s) { canvas.fill(Path::circle({x + s, y}, r), Rgba::hex(0x5d3719, 0.55f)); });
    }
    const struct {
        float x, y, rx, ry;
        std::uint32_t colour;
    } stones[] = {{22, 40, 7, 4.5f, 0x9e9e9e},  {70, 54, 5, 3.5f, 0xb0a89a},  {112, 34, 8, 5, 0x8d8d8d},
                  {158, 50, 6, 4, 0xa89f91},    {201, 38, 5, 3.2f, 0x9e9e9e}, {236, 57, 9, 5, 0x8a8580},
                  {140, 60, 4, 2.8f, 0xb5b5b5}, {252, 30, 6, 4, 0xa0a0a0}};
    // The stone at x 252 reaches 258; its copy at -4 shows the missing 2 pixels at the left edge.
    for (const auto& st : stones) {
        wrapped([&](float s) {
            const Vec2 c{st.x + s, st.y};
            sketch.draw(Path::ellipse(c, st.rx, st.ry), Rgba::hex(st.colour));
            sketch.plain(Path::ellipse(c + Vec2{-st.rx * 0.3f, -st.ry * 0.35f}, st.rx * 0.4f, st.ry * 0.3f),
                         Rgba::hex(0xffffff, 0.45f));
        });
    }

    // Grass: 32 blades over the tile width on a band whose lower edge hangs in soft scallops.
    Path::Contour grass;
    constexpr int blades = 32;
    const auto bladeHeight = [](int i) {
        // The remainder of a negative number is negative or zero in C++, hence the second step: -1
        // becomes 31, and 32 becomes 0. Heights run from 1.5 to 5.
        const int k = ((i % blades) + blades) % blades;
        return 1.5f + 3.5f * (0.5f + 0.5f * std::sin(static_cast<float>(k) * 2.3f));
    };
    // Blades run one past each edge; their heights repeat every 32, so both edges match.
    for (int i = -1; i <= blades; ++i) {
        const float x = static_cast<float>(i) * width / blades;
        grass.push_back({x, 6.5f});
        grass.push_back({x + 4.0f, 6.5f - bladeHeight(i)});
    }
    grass.push_back({width + 8.0f, 6.5f});
    // The lower edge is walked from right to left, closing the outline the blades began on the
    // left. Eight whole cosine waves fit in 256 pixels, so the scallops meet at the seam; a
    // fraction of a wave would leave a step. The edge swings between y 13.5 and 18.5.
    for (float x = width + 8.0f; x >= -8.0f; x -= 2.0f) {
        grass.push_back({x, 16.0f + 2.5f * std::cos(2.0f * pi * 8.0f * x / width)});
    }
    const Path grassPath = Path::polygon(grass);
    // The widened copy goes first and stays visible as a dark rim. A full-height tip reaches y
    // 1.5, so the rim already uses up the space to the top of the canvas.
    sketch.plain(grassPath.dilated(1.6f), Rgba::hex(0x2f6b1c));
    canvas.fill(grassPath, verticalGradient(0.0f, 18.0f, Rgba::hex(0x9be05a), Rgba::hex(0x56a832)));
    for (int i = 0; i < blades; ++i) {
        const float x = static_cast<float>(i) * width / blades + 2.0f;
        canvas.fill(Path::polyline({{x, 11.0f}, {x + 1.5f, 8.0f}}, 1.0f), Rgba::hex(0xc8f08c, 0.8f));
    }
    return canvas;
}

Canvas TilePainter::platform() {
    Canvas canvas(256, 48);
    const Sketch sketch(canvas, Affine{}, 2.0f);
    const Rgba wood = Rgba::hex(0xc98a4b);
    // A darker beam under the top plank gives the platform thickness.
    sketch.draw(Path::roundedRect({128.0f, 36.0f}, 228.0f, 14.0f, 5.0f), Rgba::hex(0x8d5a2b));
    // The plank covers y 5 to 33 and the beam 29 to 43, so the plank must come second to hide the
    // overlap.
    const Path plank = Path::roundedRect({128.0f, 19.0f}, 250.0f, 28.0f, 9.0f);
    sketch.draw(plank, wood);
    canvas.fill(canvas.maskOf(plank), verticalGradient(5.0f, 33.0f, Rgba::hex(0xdca064), Rgba::hex(0xb07236)));
    sketch.clipped(Path::rect(0.0f, 5.0f, 256.0f, 4.0f), plank, Rgba::hex(0xf0c08a));
    const Rgba grain = Rgba::hex(0x8a5526, 0.6f);
    sketch.clipped(grainLine(6.0f, 250.0f, 15.0f, 1.2f, 0.0f), plank, grain);
    sketch.clipped(grainLine(6.0f, 250.0f, 22.0f, 1.0f, 1.7f), plank, grain);
    sketch.clipped(grainLine(6.0f, 250.0f, 28.0f, 0.8f, 3.1f), plank, grain);
    // Two joints split the plank into boards of about 84 pixels. The nails below sit 10 pixels
    // either side of each joint (76 and 96 around 86), so move both together.
    for (float x : {86.0f, 170.0f}) {
        sketch.plain(Path::rect(x - 1.0f, 6.0f, 2.0f, 27.0f), Rgba::hex(0x6e4220));
    }
    for (float x : {12.0f, 76.0f, 96.0f, 160.0f, 180.0f, 244.0f}) {
        sketch.plain(Path::circle({x, 12.0f}, 1.8f), Rgba::hex(0x5a5a5a));
        sketch.plain(Path::circle({x, 27.0f}, 1.8f), Rgba::hex(0x5a5a5a));
    }
    return canvas;
}

Canvas TilePainter::stair() {
    Canvas canvas(64, 256);
    const Sketch sketch(canvas, Affine{}, 1.8f);
    const Rgba rung = Rgba::hex(0xb8793d);
    // Four rungs, one every 64 pixels, so a stack of tiles keeps the spacing across the joins.
    for (int k = 0; k < 4; ++k) {
        const float y = 32.0f + 64.0f * static_cast<float>(k);
        sketch.draw(Path::roundedRect({32.0f, y}, 44.0f, 10.0f, 3.5f), rung);
        sketch.plain(Path::rect(12.0f, y - 3.5f, 40.0f, 2.0f), Rgba::hex(0xe0a868));
    }
    // Rails come after the rungs and cover their ends: a rung spans x 10 to 54, the rails 5.5 to
    // 16.5 and 47.5 to 58.5.
    const Rgba rail = Rgba::hex(0xa0632c);
    for (float x : {11.0f, 53.0f}) {
        // Rails run past both ends so their outlines never cross the seam.
        const Path railPath = Path::rect(x - 5.5f, -8.0f, 11.0f, 272.0f);
        sketch.draw(railPath, rail);
        sketch.clipped(Path::rect(x - 4.0f, -8.0f, 3.0f, 272.0f), railPath, Rgba::hex(0xc88a4e));
        sketch.plain(Path::rect(x + 1.5f, -8.0f, 1.0f, 272.0f), Rgba::hex(0x6f4119, 0.6f));
        for (int k = 0; k < 4; ++k) {
            sketch.plain(Path::circle({x, 32.0f + 64.0f * static_cast<float>(k)}, 1.8f), Rgba::hex(0x4e4e4e));
        }
    }
    return canvas;
}

Canvas TilePainter::movingGround() {
    Canvas canvas(192, 40);
    const Sketch sketch(canvas, Affine{}, 2.0f);
    // Blue-violet stone with arrows on both ends: nothing like the grass or the wooden planks.
    const Path block = Path::roundedRect({96.0f, 20.0f}, 184.0f, 33.0f, 10.0f);
    sketch.draw(block, Rgba::hex(0x6c78d6));
    canvas.fill(canvas.maskOf(block), verticalGradient(4.0f, 36.0f, Rgba::hex(0x8f9cf0), Rgba::hex(0x4f59b4)));
    sketch.clipped(Path::rect(0.0f, 3.0f, 192.0f, 5.0f), block, Rgba::hex(0xc5cdff));
    const Rgba seam = Rgba::hex(0x3d4596, 0.7f);
    sketch.clipped(Path::rect(0.0f, 20.0f, 192.0f, 1.5f), block, seam);
    for (float x : {52.0f, 96.0f, 140.0f}) {
        sketch.clipped(Path::rect(x, 8.0f, 1.5f, 12.0f), block, seam);
    }
    // Lower joints stand halfway between the upper ones (74 between 52 and 96), as in a brick
    // wall.
    for (float x : {74.0f, 118.0f}) {
        sketch.clipped(Path::rect(x, 21.0f, 1.5f, 15.0f), block, seam);
    }
    const Rgba arrow = Rgba::hex(0xffe082);
    sketch.draw(Path::polygon({{30.0f, 12.0f}, {30.0f, 30.0f}, {16.0f, 21.0f}}), arrow);
    sketch.draw(Path::polygon({{162.0f, 12.0f}, {176.0f, 21.0f}, {162.0f, 30.0f}}), arrow);
    for (float x : {40.0f, 152.0f}) {
        sketch.plain(Path::circle({x, 28.0f}, 2.0f), Rgba::hex(0xdfe3ff));
    }
    return canvas;
}

Canvas TilePainter::sky() {
    Canvas canvas(1280, 720);
    canvas.fillAll(verticalGradient(0.0f, 720.0f, Rgba::hex(0x5aa7e8), Rgba::hex(0xcdebfb)));
    // Clouds get a canvas of their own so that the blur and the 0.9 opacity apply to them and
    // leave the gradient alone.
    Canvas clouds(1280, 720);
    const struct {
        float x, y, size;
    } places[] = {{170, 120, 1.0f},  {520, 80, 0.8f},  {860, 170, 1.2f},
                  {1150, 90, 0.75f}, {340, 300, 0.7f}, {1020, 330, 0.9f}};
    Random random(2024);
    for (const auto& place : places) {
        Path body;
        const float s = place.size;
        body.add(Path::ellipse({place.x, place.y + 20.0f * s}, 88.0f * s, 24.0f * s));
        // Puffs grow towards the middle and the end ones sit low, which rounds the silhouette.
        for (int i = 0; i < 6; ++i) {
            // u runs from -1 to 1 in steps of 0.4. Before scaling, an end puff has a radius of 22
            // to 32 and the two middle ones 41.2 to 51.2.
            const float u = -1.0f + 0.4f * static_cast<float>(i);
            const float r = (22.0f + 20.0f * (1.0f - u * u) + random.uniform(0.0f, 10.0f)) * s;
            body.add(Path::circle({place.x + u * 78.0f * s, place.y + 26.0f * s - r * 0.8f}, r));
        }
        // The shifted copy must come first: the white body covers it except for a strip along the
        // underside, which reads as shade.
        clouds.fill(body.transformed(Affine::translation({0.0f, 7.0f * s})), Rgba::hex(0xd6e6f5));
        clouds.fill(body, Rgba::hex(0xffffff));
    }
    clouds.blur(5);
    canvas.composite(clouds, 0.9f);
    return canvas;
}

Canvas TilePainter::particle() {
    Canvas canvas(32, 32);
    canvas.fillAll([](Vec2 p) {
        const float d = (p - Vec2{16.0f, 16.0f}).length() / 15.5f;
        // Opacity falls from 1 at the centre to 0 at 15.5 pixels; halfway it is 0.75 squared,
        // about 0.56. The max matters because of the squaring: near a corner 1 - d * d is about
        // -1, which would square to full opacity.
        const float falloff = std::max(0.0f, 1.0f - d * d);
        return Rgba{1.0f, 1.0f, 1.0f, falloff * falloff};
    });
    return canvas;
}

}  // namespace assetgen
