/*
 * Paints the layers behind a level: sky, three mountain ranges, a strip of houses and trees,
 * clouds and the waterfall's frames, each on a fresh canvas that is returned to the caller. The
 * mountain and building strips must join onto themselves from right edge to left, so heights come
 * from sines with whole periods and anything near an edge is drawn three times, one strip width
 * apart. For the mountains, a ridge is built first and its height function then places the fill,
 * the light, the snow and the small trees. For the buildings, the look's name picks a list of
 * items, which is laid out twice along the strip and then covered at the feet by a hill. Variation
 * comes from fixed seeds or from sines of the item's index, so the same look gives the same
 * picture. Clouds and waterfall do not depend on the look.
 */
#include "scenery_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "art_kit.h"
#include "random.h"

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float width = static_cast<float>(SceneryPainter::stripWidth);
const Rgba white = Rgba::hex(0xffffff);

// A sum of sines with whole periods over the strip: any ridge made of them repeats exactly.
struct Ridge {
    // `periods` counts full waves across the strip and is an int on purpose: a fractional count
    // would end at another height than it began and show a step at the seam.
    struct Wave {
        int periods;
        float amplitude;
        float phase;
    };
    // The level the waves swing around, in pixels from the canvas top. With y pointing down, a
    // smaller value stands higher.
    float base;
    std::vector<Wave> waves;
    bool peaked;  // sharpened crests for rocky ranges

    // Works for x outside the strip too, which the callers rely on when they run a little past
    // both edges. The folded wave still repeats with an odd count: three periods add 3 pi to the
    // halved angle, which only flips the sine's sign, and fabs removes it. Its sharp point is at
    // -1, the smallest y, so it lands on the crest and not in the valley.
    float at(float x) const {
        float y = 0.0f;
        for (std::size_t i = 0; i < waves.size(); ++i) {
            const Wave& w = waves[i];
            const float a = 2.0f * pi * static_cast<float>(w.periods) * x / width + w.phase;
            // Folding the main sine makes pointed tops and round valleys; the small waves stay
            // round so the slopes do not get notches.
            const float s = peaked && i == 0 ? 2.0f * std::fabs(std::sin(0.5f * a)) - 1.0f : std::sin(a);
            y += w.amplitude * s;
        }
        return base + y;
    }
};

// Makes the same ridge each time for one look and range. The seed mixes range, name length and
// first letter: "snow" at range 0 gives 7 + 4 * 977 + 115 = 4030. Two looks whose names agree in
// length and first letter would therefore share their wave phases.
Ridge ridgeFor(const ChapterLook& look, int range) {
    Random random(static_cast<std::uint64_t>(range * 131 + 7) + look.name.size() * 977 +
                  static_cast<std::uint64_t>(look.name[0]));
    const bool rocky = look.name == "snow" || look.name == "forest" || look.name == "town";
    const bool gentle = look.name == "hills" || look.name == "seaside" || look.name == "meadow";
    Ridge ridge;
    // Range 0 is the farthest and stands highest; each nearer range starts 70 pixels lower, so the
    // ones behind stay visible above it.
    ridge.base = range == 0 ? 250.0f : range == 1 ? 320.0f : 390.0f;
    ridge.peaked = rocky && range < 2;
    // Nearer ranges are flatter and gentle looks flatter still: "hills" at range 2 has 0.7 * 0.5 =
    // 0.35, so its main wave swings 31.5 pixels instead of 90.
    const float scale = (gentle ? 0.7f : 1.0f) * (range == 0 ? 1.0f : range == 1 ? 0.75f : 0.5f);
    const int first = range == 0 ? 3 : range == 1 ? 4 : 6;
    // The main wave has to be pushed first, because `Ridge::at` folds only the wave at index 0.
    // The counts come out as 3, 7, 17 for the far range, 4, 9, 22 for the middle and 6, 13, 32 for
    // the near one. No set has a common divisor, so the outline does not repeat inside the strip.
    // Swapping these lines also hands the random phases to other waves and changes the art.
    ridge.waves.push_back({first, 90.0f * scale, random.uniform(0.0f, 2.0f * pi)});
    ridge.waves.push_back({first * 2 + 1, 40.0f * scale, random.uniform(0.0f, 2.0f * pi)});
    ridge.waves.push_back({first * 5 + 2, 12.0f * scale, random.uniform(0.0f, 2.0f * pi)});
    return ridge;
}

}  // namespace

SceneryPainter::SceneryPainter(ChapterLook look) : look_(std::move(look)) {}

// The colour depends on height alone, so a narrow canvas is enough and can be stretched or
// repeated sideways.
Canvas SceneryPainter::sky() const {
    Canvas canvas(64, 720);
    // Both halves of the gradient meet at this colour at 0.6 of the height (y = 432), so there is
    // no visible edge there. Changing the 0.6 means changing it in all its places below.
    const Rgba middle = Rgba::mix(look_.skyTop, look_.skyBottom, 0.55f);
    canvas.fillAll([&](Vec2 p) {
        const float t = p.y / 720.0f;
        // Two stops: the blue stays deep longer and pales quickly near the horizon.
        return t < 0.6f ? Rgba::mix(look_.skyTop, middle, t / 0.6f)
                        : Rgba::mix(middle, look_.skyBottom, (t - 0.6f) / 0.4f);
    });
    return canvas;
}

// `range` runs from 0, the farthest, to 2, the nearest, and also picks the colour from the look.
// The layers are painted back to front: dark rim, body, snow, trees.
Canvas SceneryPainter::mountains(int range) const {
    Canvas canvas(stripWidth, mountainHeight);
    const Ridge ridge = ridgeFor(look_, range);
    const float h = static_cast<float>(mountainHeight);
    Path::Contour outline;
    // The outline overshoots the strip by 8 pixels on each side and at the bottom. The grown rim
    // is 2.5 pixels wide, so its side and bottom edges fall off the canvas; ending at 0 and
    // `width` would draw a dark upright line at the seam.
    for (float x = -8.0f; x <= width + 8.0f; x += 4.0f) {
        outline.push_back({x, ridge.at(x)});
    }
    outline.push_back({width + 8.0f, h + 8.0f});
    outline.push_back({-8.0f, h + 8.0f});
    const Path shape = Path::polygon(outline);
    const Rgba colour = look_.mountains[range];
    // Far ranges fade into the haze at their feet; slopes facing the light on the left are paler.
    const float haze = range == 0 ? 0.45f : range == 1 ? 0.25f : 0.1f;
    const Rgba foot = Rgba::mix(colour, look_.skyBottom, haze);
    const Rgba lit = colour.shaded(1.12f);
    // The grown shape goes first and the body then covers all but its rim, which is left as the
    // dark contour line.
    canvas.fill(shape.dilated(2.5f), colour.shaded(0.78f));
    // The ridge and its slope per pixel column, looked up by the paint below; the slope is taken
    // over a wide step, so the light turns softly across crests and valleys.
    std::vector<float> tops(stripWidth);
    std::vector<float> slopes(stripWidth);
    for (int x = 0; x < stripWidth; ++x) {
        const float cx = static_cast<float>(x) + 0.5f;
        tops[static_cast<std::size_t>(x)] = ridge.at(cx);
        // A central difference over 48 pixels. It reads the ridge beyond the strip's ends, where
        // the waves carry on, so the slopes at both edges agree and the lighting has no seam.
        slopes[static_cast<std::size_t>(x)] = (ridge.at(cx + 24.0f) - ridge.at(cx - 24.0f)) / 48.0f;
    }
    canvas.fill(shape, [&](Vec2 p) {
        // The clamp keeps the lookup inside the tables for a point on or past the canvas edge.
        const std::size_t column = static_cast<std::size_t>(std::clamp(static_cast<int>(p.x), 0, stripWidth - 1));
        const float top = tops[column];
        const float slope = slopes[column];
        const float depth = std::clamp((p.y - top) / 70.0f, 0.0f, 1.0f);
        // Light and shade use opposite signs of the slope, so at most one of them is non-zero at a
        // point. Both are strongest at the ridge and gone 70 pixels below it: a slope of 0.4 gives
        // light 0.6 at the crest and 0.3 at 35 pixels down.
        const float light = std::clamp(slope * 1.5f, 0.0f, 1.0f) * (1.0f - depth);
        const float shade = std::clamp(-slope * 1.5f, 0.0f, 1.0f) * (1.0f - depth) * 0.12f;
        // The extra 1 keeps the divisor above zero where the ridge comes down to the canvas
        // bottom.
        const Rgba body = Rgba::mix(colour, foot, std::clamp((p.y - top) / (h - top + 1.0f), 0.0f, 1.0f));
        return Rgba::mix(Rgba::mix(body, lit, light * 0.6f), colour.shaded(0.85f), shade);
    });
    const bool snowTops = look_.name == "snow" || (range == 0 && (look_.name == "forest" || look_.name == "town" ||
                                                                  look_.name == "riverside" || look_.name == "autumn"));
    if (snowTops) {
        // Snow on every crest high enough: the cap follows the ridge down a little way.
        const float line = ridge.base - (range == 0 ? 30.0f : 10.0f);
        Path::Contour cap;
        for (float x = -8.0f; x <= width + 8.0f; x += 4.0f) {
            cap.push_back({x, ridge.at(x) - 1.0f});
        }
        // The lower edge is walked back from right to left so that the contour closes round the
        // cap instead of crossing itself.
        for (float x = width + 8.0f; x >= -8.0f; x -= 4.0f) {
            const float top = ridge.at(x);
            const float wobble = 6.0f * std::sin(2.0f * pi * 40.0f * x / width);
            // The cap ends at the snow line, but at most 40 pixels below the ridge and never above
            // it. For range 0 the line is at 220, leaving the wobble aside: a crest at 150 is
            // white down to 190, one at 200 down to 220, and a ridge at 260 gets no snow. The
            // wobble has 40 whole waves, so it repeats with the strip.
            cap.push_back({x, std::min(std::max(top, line + wobble), top + 40.0f)});
        }
        // The cap starts one pixel above the ridge so no rock shows along the crest; intersecting
        // with the mountain's own mask cuts that overhang off the sky.
        canvas.fill(canvas.maskOf(Path::polygon(cap)).intersected(canvas.maskOf(shape)), Rgba::hex(0xf7fbff));
    }
    if (range == 2 && look_.crown != ChapterLook::Crown::palm) {
        // Little trees along the near ridge, evenly spaced so they repeat with the strip.
        const Sketch sketch(canvas, Affine{}, 2.0f, 0.7f);
        const int count = 48;
        for (int i = 0; i < count; ++i) {
            // Leaves out every fifth tree (0, 5, 10 and so on), which makes gaps in the row and
            // leaves 38 of the 48.
            if ((i * 7) % 5 == 0) {
                continue;
            }
            const float x = (static_cast<float>(i) + 0.3f * std::sin(static_cast<float>(i) * 1.7f)) * width / count;
            const float s = 0.7f + 0.25f * std::sin(static_cast<float>(i) * 2.9f);
            // A tree reaching over one edge has to go on at the other. The two shifted copies
            // supply that part, and the rest of them falls off the canvas.
            for (float shift : {-width, 0.0f, width}) {
                // The foot sits 10 pixels below the ridge line, so the tree stands in the slope
                // even where the ground drops away under its base.
                const Vec2 foot{x + shift, ridge.at(x) + 10.0f};
                if (look_.crown == ChapterLook::Crown::pine) {
                    sketch.draw(Path::polygon({foot + Vec2{-11.0f * s, 0.0f}, foot + Vec2{0.0f, -42.0f * s},
                                               foot + Vec2{11.0f * s, 0.0f}}),
                                colour.shaded(0.8f));
                } else {
                    sketch.draw(Path::circle(foot + Vec2{0.0f, -16.0f * s}, 15.0f * s), colour.shaded(0.85f));
                }
            }
        }
    }
    return canvas;
}

// The order is the order from left to right. `builds` runs through the list twice, so the last
// item also stands beside the first.
std::vector<SceneryPainter::Item> SceneryPainter::itemsOfLook() const {
    using I = Item;
    if (look_.name == "meadow")
        return {I::house, I::tree, I::barn, I::tree, I::windmill, I::bush, I::tree, I::house, I::tree};
    if (look_.name == "forest")
        return {I::pine, I::pine, I::house, I::pine, I::tree, I::pine, I::pine, I::bush, I::pine};
    if (look_.name == "riverside")
        return {I::house, I::tree, I::windmill, I::tree, I::house, I::bush, I::tree, I::barn};
    if (look_.name == "town")
        return {I::tallHouse, I::house, I::tallHouse, I::tree, I::tallHouse, I::house, I::tallHouse, I::house};
    if (look_.name == "hills") return {I::tree, I::house, I::bush, I::windmill, I::tree, I::barn, I::bush, I::tree};
    if (look_.name == "autumn") return {I::tree, I::house, I::tree, I::tree, I::barn, I::tree, I::bush, I::house};
    if (look_.name == "snow") return {I::pine, I::house, I::pine, I::pine, I::house, I::pine, I::bush, I::pine};
    // Any name not tested above gets this seaside set, so a new look needs its own line or it will
    // grow palms.
    return {I::palm, I::house, I::palm, I::lighthouse, I::palm, I::house, I::bush, I::palm};
}

// `foot` is the middle of the item's base, and parts are placed upwards from it with negative y,
// in units of `s`. `variant` is the item's place in the row and only varies colours, sizes and the
// way things lean. Parts drawn later cover earlier ones, so the order inside each case matters.
void SceneryPainter::drawItem(const Sketch& sketch, Item item, Vec2 foot, float s, int variant) const {
    // Everything is mixed a little towards the sky's haze: the strip stands behind the level.
    const auto far = [&](Rgba c) { return Rgba::mix(c, look_.skyBottom, 0.2f); };
    const Rgba wallBase = far(look_.wallColour);
    // Walls alternate on every second variant and roofs darken on every third, so the combinations
    // repeat only after six items.
    const Rgba wall = far(variant % 2 == 0 ? look_.wallColour : Rgba::mix(look_.wallColour, Rgba::hex(0xffe0b2), 0.5f));
    const Rgba roof = far(variant % 3 == 1 ? look_.roof.shaded(0.85f) : look_.roof);
    const Rgba glass = far(Rgba::hex(0xbfe6ff));
    const Rgba wood = far(look_.wood);
    const Rgba leaf = far(look_.leaf);
    const Rgba leafDark = far(look_.leafDark);
    const Rgba bark = far(look_.bark);
    const Rgba snow = far(Rgba::hex(0xf7fbff));
    const Rgba barnRed = far(Rgba::hex(0xc0392b));
    const Rgba stripeRed = far(Rgba::hex(0xe53935));
    const Rgba sail = far(Rgba::hex(0xfafafa));
    const Rgba lamp = far(Rgba::hex(0xfff59d));
    const Rgba pale = far(Rgba::hex(0xffffff));
    const auto windows = [&](Vec2 origin, int columns, int rows, float step) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                sketch.draw(Path::rect(origin.x + static_cast<float>(c) * step,
                                       origin.y + static_cast<float>(r) * step * 1.2f, step * 0.5f, step * 0.6f),
                            glass);
            }
        }
    };
    // Does nothing for looks without snow, so the cases below can call it unconditionally, after
    // the part the snow lies on.
    const auto snowOn = [&](const Path& path) {
        if (look_.snowCaps) {
            sketch.draw(path, snow);
        }
    };
    switch (item) {
        case Item::house: {
            const float w = 90.0f * s;
            const float h = 70.0f * s;
            sketch.draw(Path::rect(foot.x - w * 0.5f, foot.y - h, w, h), wall);
            const Path roofPath = Path::polygon(
                {foot + Vec2{-w * 0.62f, -h}, foot + Vec2{0.0f, -h - 50.0f * s}, foot + Vec2{w * 0.62f, -h}});
            sketch.draw(roofPath, roof);
            snowOn(Path::polygon({foot + Vec2{-w * 0.5f, -h - 10.0f * s}, foot + Vec2{0.0f, -h - 52.0f * s},
                                  foot + Vec2{w * 0.5f, -h - 10.0f * s}, foot + Vec2{0.0f, -h - 40.0f * s}}));
            sketch.draw(Path::rect(foot.x - 10.0f * s, foot.y - 34.0f * s, 20.0f * s, 34.0f * s), wood);
            windows(foot + Vec2{-36.0f * s, -56.0f * s}, 1, 1, 24.0f * s);
            windows(foot + Vec2{22.0f * s, -56.0f * s}, 1, 1, 24.0f * s);
            break;
        }
        case Item::tallHouse: {
            const float w = 80.0f * s;
            const float h = (140.0f + 30.0f * static_cast<float>(variant % 3)) * s;
            sketch.draw(Path::rect(foot.x - w * 0.5f, foot.y - h, w, h), wall.shaded(variant % 2 == 0 ? 1.0f : 0.92f));
            sketch.draw(Path::polygon({foot + Vec2{-w * 0.56f, -h}, foot + Vec2{-w * 0.3f, -h - 34.0f * s},
                                       foot + Vec2{w * 0.3f, -h - 34.0f * s}, foot + Vec2{w * 0.56f, -h}}),
                        roof);
            // The scale cancels out of the row count: the heights 140, 170 and 200 give 90, 120
            // and 150 over 26, cut down to 3, 4 and 5 rows. For the lowest house the last row ends
            // 88 units below the eaves, clear of the door, which starts at 110.
            windows(foot + Vec2{-w * 0.36f, -h + 16.0f * s}, 3, static_cast<int>((h - 50.0f * s) / (26.0f * s)),
                    24.0f * s);
            sketch.draw(Path::rect(foot.x - 11.0f * s, foot.y - 30.0f * s, 22.0f * s, 30.0f * s), wood);
            break;
        }
        case Item::barn: {
            const float w = 110.0f * s;
            const float h = 64.0f * s;
            const Rgba red = barnRed;
            sketch.draw(Path::polygon({foot + Vec2{-w * 0.5f, 0.0f}, foot + Vec2{-w * 0.5f, -h},
                                       foot + Vec2{-w * 0.3f, -h - 34.0f * s}, foot + Vec2{w * 0.3f, -h - 34.0f * s},
                                       foot + Vec2{w * 0.5f, -h}, foot + Vec2{w * 0.5f, 0.0f}}),
                        look_.snowCaps ? wallBase : red);
            snowOn(Path::polygon({foot + Vec2{-w * 0.34f, -h - 28.0f * s}, foot + Vec2{-w * 0.3f, -h - 36.0f * s},
                                  foot + Vec2{w * 0.3f, -h - 36.0f * s}, foot + Vec2{w * 0.34f, -h - 28.0f * s}}));
            sketch.draw(Path::rect(foot.x - 20.0f * s, foot.y - 44.0f * s, 40.0f * s, 44.0f * s), pale);
            sketch.plain(Path::polyline({foot + Vec2{-20.0f * s, -44.0f * s}, foot + Vec2{20.0f * s, 0.0f}}, 4.0f * s),
                         red.shaded(0.8f));
            sketch.plain(Path::polyline({foot + Vec2{20.0f * s, -44.0f * s}, foot + Vec2{-20.0f * s, 0.0f}}, 4.0f * s),
                         red.shaded(0.8f));
            break;
        }
        case Item::tree: {
            sketch.draw(Path::rect(foot.x - 7.0f * s, foot.y - 50.0f * s, 14.0f * s, 50.0f * s), bark);
            // The circles are joined into one path before drawing, so the contour runs round the
            // whole crown and not through it.
            Path crown = Path::circle(foot + Vec2{0.0f, -78.0f * s}, 36.0f * s);
            crown.add(Path::circle(foot + Vec2{-26.0f * s, -58.0f * s}, 24.0f * s));
            crown.add(Path::circle(foot + Vec2{26.0f * s, -60.0f * s}, 24.0f * s));
            sketch.draw(crown, variant % 2 == 0 ? leaf : leafDark);
            snowOn(Path::ellipse(foot + Vec2{0.0f, -106.0f * s}, 24.0f * s, 8.0f * s));
            break;
        }
        case Item::pine: {
            const float h = (120.0f + 20.0f * static_cast<float>(variant % 3)) * s;
            sketch.draw(Path::rect(foot.x - 6.0f * s, foot.y - 20.0f * s, 12.0f * s, 20.0f * s), bark);
            // Tiers go from the bottom up. Each starts 0.26 h above the last but is 0.45 h tall,
            // so it overlaps the tip of the one beneath and hides it.
            for (int tier = 0; tier < 3; ++tier) {
                const float t = static_cast<float>(tier);
                const float base = foot.y - 16.0f * s - t * h * 0.26f;
                const float half = (44.0f - 10.0f * t) * s;
                const Path p =
                    Path::polygon({{foot.x - half, base}, {foot.x, base - h * 0.45f}, {foot.x + half, base}});
                sketch.draw(p, variant % 2 == 0 ? leaf : leafDark);
                snowOn(Path::polygon({{foot.x - half * 0.35f, base - h * 0.3f},
                                      {foot.x, base - h * 0.46f},
                                      {foot.x + half * 0.35f, base - h * 0.3f}}));
            }
            break;
        }
        case Item::palm: {
            Path::Contour trunkLine;
            for (int i = 0; i <= 10; ++i) {
                const float t = static_cast<float>(i) / 10.0f;
                // The square of t keeps the trunk upright at the ground and bends it more towards
                // the top, to the right for even variants and to the left for odd ones.
                trunkLine.push_back(foot +
                                    Vec2{(variant % 2 == 0 ? 1.0f : -1.0f) * 18.0f * s * t * t, -130.0f * s * t});
            }
            sketch.draw(Path::polyline(trunkLine, 12.0f * s), bark);
            const Vec2 top = trunkLine.back();
            for (int i = 0; i < 6; ++i) {
                // Six fronds fan from pi to 2 pi in steps of 36 degrees, the upper half circle
                // with y down. The added 24 units make the tips droop, while the raised middle
                // point gives each frond its arch.
                const float a = pi + static_cast<float>(i) * pi / 5.0f;
                const Vec2 tip = top + Vec2{std::cos(a) * 56.0f * s, std::sin(a) * 26.0f * s + 24.0f * s};
                const Vec2 mid = (top + tip) * 0.5f + Vec2{0.0f, -14.0f * s};
                sketch.draw(Path::polygon({top, mid + Vec2{0.0f, -7.0f * s}, tip, mid + Vec2{0.0f, 7.0f * s}}), leaf);
            }
            break;
        }
        case Item::windmill: {
            sketch.draw(Path::polygon({foot + Vec2{-26.0f * s, 0.0f}, foot + Vec2{-16.0f * s, -110.0f * s},
                                       foot + Vec2{16.0f * s, -110.0f * s}, foot + Vec2{26.0f * s, 0.0f}}),
                        wall);
            sketch.draw(Path::polygon({foot + Vec2{-22.0f * s, -108.0f * s}, foot + Vec2{0.0f, -134.0f * s},
                                       foot + Vec2{22.0f * s, -108.0f * s}}),
                        roof);
            const Vec2 hub = foot + Vec2{0.0f, -112.0f * s};
            for (int i = 0; i < 4; ++i) {
                // The four sails are a quarter turn apart, and the variant turns the whole cross
                // so that two mills in one strip do not stand alike.
                const float a = pi / 4.0f + static_cast<float>(i) * pi / 2.0f + static_cast<float>(variant) * 0.3f;
                const Vec2 d{std::cos(a), std::sin(a)};
                const Vec2 n{-d.y, d.x};
                sketch.draw(Path::polygon({hub + d * 10.0f * s + n * 3.0f * s, hub + d * 78.0f * s + n * 12.0f * s,
                                           hub + d * 78.0f * s - n * 4.0f * s, hub + d * 10.0f * s - n * 4.0f * s}),
                            sail);
            }
            sketch.draw(Path::circle(hub, 7.0f * s), wood);
            sketch.draw(Path::rect(foot.x - 8.0f * s, foot.y - 26.0f * s, 16.0f * s, 26.0f * s), wood);
            break;
        }
        case Item::lighthouse: {
            const Path tower = Path::polygon({foot + Vec2{-26.0f * s, 0.0f}, foot + Vec2{-16.0f * s, -170.0f * s},
                                              foot + Vec2{16.0f * s, -170.0f * s}, foot + Vec2{26.0f * s, 0.0f}});
            sketch.draw(tower, pale);
            for (int band = 0; band < 3; ++band) {
                // The bands are 80 units wide, more than the tower anywhere, and clipping trims
                // them to its slanted sides. They cover 16 to 40, 71 to 95 and 126 to 150 units
                // above the ground.
                sketch.clipped(Path::rect(foot.x - 40.0f * s, foot.y - (40.0f + 55.0f * static_cast<float>(band)) * s,
                                          80.0f * s, 24.0f * s),
                               tower, stripeRed);
            }
            sketch.draw(Path::rect(foot.x - 14.0f * s, foot.y - 196.0f * s, 28.0f * s, 26.0f * s), lamp);
            sketch.draw(Path::polygon({foot + Vec2{-20.0f * s, -196.0f * s}, foot + Vec2{0.0f, -218.0f * s},
                                       foot + Vec2{20.0f * s, -196.0f * s}}),
                        stripeRed);
            break;
        }
        case Item::bush: {
            Path blob = Path::circle(foot + Vec2{-20.0f * s, -16.0f * s}, 18.0f * s);
            blob.add(Path::circle(foot + Vec2{0.0f, -26.0f * s}, 24.0f * s));
            blob.add(Path::circle(foot + Vec2{22.0f * s, -16.0f * s}, 18.0f * s));
            blob.add(Path::rect(foot.x - 36.0f * s, foot.y - 16.0f * s, 72.0f * s, 16.0f * s));
            sketch.draw(blob, leaf.shaded(0.95f));
            snowOn(Path::ellipse(foot + Vec2{0.0f, -46.0f * s}, 18.0f * s, 6.0f * s));
            break;
        }
    }
}

Canvas SceneryPainter::builds() const {
    Canvas canvas(stripWidth, buildsHeight);
    const float h = static_cast<float>(buildsHeight);
    const Sketch sketch(canvas, Affine{}, 2.2f);
    // Three and seven whole waves keep the ground line continuous across the seam; it stays
    // between 25 and 55 pixels above the canvas bottom.
    const auto groundY = [&](float x) {
        return h - 40.0f + 10.0f * std::sin(2.0f * pi * 3.0f * x / width) +
               5.0f * std::sin(2.0f * pi * 7.0f * x / width + 1.0f);
    };
    const std::vector<Item> items = itemsOfLook();
    const int count = static_cast<int>(items.size()) * 2;
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) * width / static_cast<float>(count) +
                        30.0f * std::sin(static_cast<float>(i) * 2.3f);
        const float scale = 0.9f + 0.15f * std::sin(static_cast<float>(i) * 1.3f);
        // All three copies share one x for the ground height and one variant, so the two halves of
        // a house cut by the edge match exactly.
        for (float shift : {-width, 0.0f, width}) {
            drawItem(sketch, items[static_cast<std::size_t>(i) % items.size()], {x + shift, groundY(x) + 6.0f}, scale,
                     i);
        }
    }
    // The hill is drawn after the items because their feet are set 6 pixels below the ground line
    // and have to be covered.
    Path::Contour hill;
    for (float x = -8.0f; x <= width + 8.0f; x += 4.0f) {
        hill.push_back({x, groundY(x)});
    }
    hill.push_back({width + 8.0f, h + 8.0f});
    hill.push_back({-8.0f, h + 8.0f});
    // Cobbled looks take the leaf colour, since their surface colour would not do for a grassy
    // hill.
    const Rgba grass = look_.surface == ChapterLook::Surface::cobbles ? look_.leaf
                       : look_.surface == ChapterLook::Surface::snow  ? Rgba::hex(0xeef5ff)
                                                                      : look_.top;
    sketch.draw(Path::polygon(hill), Rgba::mix(grass, look_.skyBottom, 0.2f));
    return canvas;
}

// `index` is both the seed and the size: cloud 0 has four puffs and each further one has one more.
// It must not be negative, because the puffs are spread by dividing by their number less one.
Canvas SceneryPainter::cloud(int index) {
    Canvas canvas(256, 128);
    Random random(static_cast<std::uint64_t>(index) * 7919u + 17u);
    Path body = Path::ellipse({128.0f, 92.0f}, 104.0f, 20.0f);
    const int puffs = 4 + index;
    for (int i = 0; i < puffs; ++i) {
        const float u = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(puffs - 1);
        // Puffs are 22 pixels in radius at the ends and 42 in the middle, plus less than 8 at
        // random. Placing the centre 0.8 radii above y = 96 lets big ones rise while the bottoms
        // stay nearly level; the largest still ends 6 pixels below the canvas top.
        const float r = 22.0f + 20.0f * (1.0f - u * u) + random.uniform(0.0f, 8.0f);
        body.add(Path::circle({128.0f + u * 84.0f, 96.0f - r * 0.8f}, r));
    }
    // The same body 6 pixels lower goes in first, so only a bluish shadow along the underside is
    // left showing once the white covers it.
    canvas.fill(body.transformed(Affine::translation({0.0f, 6.0f})), Rgba::hex(0xd3e3f3));
    canvas.fill(body, Rgba::hex(0xffffff));
    canvas.fill(Path::ellipse({108.0f, 60.0f}, 40.0f, 14.0f), Rgba::hex(0xffffff));
    canvas.blur(3);
    return canvas;
}

// The frames loop: everything that moves comes back to its starting place after
// `waterfallFrameCount` steps, and the rest is painted alike in each frame.
std::vector<Canvas> SceneryPainter::waterfall() {
    std::vector<Canvas> frames;
    constexpr float w = 144.0f;
    constexpr float h = 432.0f;
    // Streaks repeat every 72 pixels down and each frame moves them 12: six frames, one repeat.
    constexpr float period = 72.0f;
    const float shiftPerFrame = period / static_cast<float>(waterfallFrameCount);
    // The bank's ripple is 144 pixels long and fits three times into the height, so the sides are
    // equally far apart at top and bottom.
    const auto edge = [&](float y, float side) {
        return w * 0.5f + side * (52.0f + 3.0f * std::sin(2.0f * pi * y / 144.0f));
    };
    Path::Contour body;
    for (float y = 0.0f; y <= h; y += 4.0f) {
        body.push_back({edge(y, 1.0f), y});
    }
    for (float y = h; y >= 0.0f; y -= 4.0f) {
        body.push_back({edge(y, -1.0f), y});
    }
    const Path water = Path::polygon(body);
    for (int f = 0; f < waterfallFrameCount; ++f) {
        Canvas canvas(static_cast<int>(w), static_cast<int>(h));
        const Sketch sketch(canvas, Affine{}, 2.0f, 0.6f);
        sketch.draw(water, Rgba::hex(0x4fc3f7));
        canvas.fill(canvas.maskOf(water), [&](Vec2 p) {
            const float t = std::fabs(p.x - w * 0.5f) / 52.0f;
            return Rgba::mix(Rgba::hex(0x81d4fa), Rgba::hex(0x29a3e0), t * t);
        });
        // In the last of six frames this is 60; the next step would be 72, a whole period, which
        // looks the same as frame 0.
        const float offset = shiftPerFrame * static_cast<float>(f);
        // Darker and lighter ribbons down the fall give it body; they stay, the streaks run.
        for (const auto& [x, half, shade] :
             {std::tuple{40.0f, 7.0f, 0.88f}, std::tuple{78.0f, 9.0f, 1.08f}, std::tuple{108.0f, 6.0f, 0.9f}}) {
            sketch.clipped(Path::rect(x - half, 0.0f, half * 2.0f, h), water,
                           Rgba::hex(0x4fc3f7).shaded(shade).withAlpha(0.45f));
        }
        for (int column = 0; column < 12; ++column) {
            const float x =
                24.0f + 8.6f * static_cast<float>(column) + 2.0f * std::sin(static_cast<float>(column) * 2.1f);
            // Staggers the columns so the streaks do not form rows: column 4 starts at 92 mod 72 =
            // 20.
            const float phase = std::fmod(static_cast<float>(column) * 23.0f, period);
            const float length = 14.0f + 7.0f * static_cast<float>(column % 4);
            const float radius = column % 3 == 0 ? 2.4f : column % 3 == 1 ? 1.6f : 1.2f;
            const float alpha = column % 3 == 0 ? 0.8f : 0.55f;
            // Starting two periods above the top keeps the lip supplied as the streaks move down.
            // Column 3 in frame 5 is shifted by 69 + 60 = 129, so its first streak starts at -15
            // and reaches 20; starting one period up would lose it and make the water flicker
            // there.
            for (float y = -period * 2.0f; y < h + period; y += period) {
                for (float second : {0.0f, 38.0f + 4.0f * static_cast<float>(column % 3)}) {
                    const float top = y + phase + second + offset;
                    const float len = second == 0.0f ? length : length * 0.6f;
                    sketch.clipped(Path::capsule({x, top}, {x, top + len}, radius), water, Rgba::hex(0xffffff, alpha));
                }
            }
        }
        // The water bending over the lip is the brightest, and foam lines run down both edges.
        sketch.clipped(Path::ellipse({w * 0.5f, 0.0f}, 60.0f, 16.0f), water, Rgba::hex(0xe1f5fe, 0.85f));
        for (float side : {-1.0f, 1.0f}) {
            Path::Contour line;
            for (float y = 0.0f; y <= h; y += 6.0f) {
                line.push_back({edge(y, side) - side * 4.0f, y});
            }
            sketch.clipped(Path::polyline(line, 2.2f), water, Rgba::hex(0xffffff, 0.6f));
        }
        // The mist has its own canvas because the blur works on a whole canvas and would soften
        // the streaks and banks as well.
        Canvas mist(static_cast<int>(w), static_cast<int>(h));
        mist.fill(Path::ellipse({w * 0.5f, h - 22.0f}, 70.0f, 26.0f), Rgba::hex(0xffffff, 0.7f));
        mist.blur(6);
        canvas.composite(mist);
        // Froth at the foot swells and settles with the same six-frame beat.
        for (int i = 0; i < 7; ++i) {
            // One full sine over the frame count, so the swelling closes its loop with the
            // streaks. The 0.37 per ball puts neighbours out of step.
            const float beat =
                std::sin(2.0f * pi * (static_cast<float>(f) / waterfallFrameCount + static_cast<float>(i) * 0.37f));
            const float r = 13.0f + 4.0f * beat;
            // The centre rises by 3 while the radius grows by 4, so the ball's lower edge stays
            // within two pixels of the canvas bottom and the froth seems to swell upwards from the
            // foot.
            sketch.draw(Path::circle({18.0f + 18.0f * static_cast<float>(i), h - 14.0f - 3.0f * beat}, r),
                        Rgba::hex(0xf5fbff));
        }
        frames.push_back(std::move(canvas));
    }
    return frames;
}

}  // namespace assetgen
