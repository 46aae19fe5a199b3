/*
 * Paints a chapter's sheet of tiles from a single ChapterLook. The entry point, tileset(), walks
 * the tile indices, takes single-tile pictures from tile(), and cuts tree crowns and roofs out of
 * larger drawings that tile() doesn't handle. The drawing methods add to the canvas they are given
 * and only read look_; their random details come from generators seeded afresh from the look's
 * name, so repeated calls place them alike. Shapes that must join a neighbouring tile run past the
 * edge, use waves whose period divides the tile, or are redrawn through artKit::wrapped. Later
 * shapes cover earlier ones, so the order of drawing calls is part of the picture.
 */
#include "chapter_tileset_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "art_kit.h"
#include "random.h"

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// The drawings below use fixed coordinates that suppose a tile of 72 pixels: 36 is the middle, 72
// the foot, and nine blade slots of 8 pixels fill the width. Changing tileSize alone would move
// the edges but not the shapes.
constexpr float size = static_cast<float>(ChapterTilesetPainter::tileSize);
constexpr float lineWidth = 1.6f;
const Rgba white = Rgba::hex(0xffffff);
const Rgba snowWhite = Rgba::hex(0xf2f8ff);

// Height of the grass blade starting at blade slot i; nine slots per tile, so the tile repeats.
float bladeHeight(int i) {
    // The second modulo brings negative slots into 0 to 8, because % keeps the sign in C++. Slot
    // -3 gives -3 + 9 = 6, the same blade as slot 6 of the tile to the left.
    const int k = ((i % 9) + 9) % 9;
    // The sine is squeezed into 0 to 1 first, so heights stay between 2 and 5.5 pixels; slot 0
    // gives 2 + 3.5 * 0.5 = 3.75.
    return 2.0f + 3.5f * (0.5f + 0.5f * std::sin(static_cast<float>(k) * 2.3f));
}

// The part of a bigger drawing that falls on one tile.
Canvas cut(const Canvas& whole, int x, int y) {
    Canvas piece(ChapterTilesetPainter::tileSize, ChapterTilesetPainter::tileSize);
    // The negative offset brings pixel (x, y) of the whole to the piece's top left corner. With x
    // = 72 and y = 0 the piece holds columns 72 to 143, the upper right quarter of a crown.
    piece.blit(whole, -x, -y);
    return piece;
}

// Mixes the name's bytes into a 64-bit seed by xor and multiplication, with unsigned overflow
// wrapping as intended. The result depends on nothing but the name, whereas std::hash promises
// equal values only within one run of a program. Renaming a look therefore rearranges its specks,
// stones and bubbles.
std::uint64_t seedOf(const std::string& name) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would give another seed on such platforms.
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return h;
}

}  // namespace

// The look is taken by value and moved in, so the painter owns its copy and later changes to the
// caller's object don't reach it.
ChapterTilesetPainter::ChapterTilesetPainter(ChapterLook look) : look_(std::move(look)) {}

// Fills the sheet from left to right and top to bottom. The crown and the roof are drawn once
// before the loop, so the pieces cut from them come from the same picture and their edges meet
// when placed side by side.
Canvas ChapterTilesetPainter::tileset() const {
    Canvas sheet(columns * tileSize, rows * tileSize);
    const Canvas crownPicture = crown();
    const Canvas roofPicture = roof();
    for (int index = 0; index < columns * rows; ++index) {
        Canvas piece(tileSize, tileSize);
        switch (index) {
            case crownBottomLeft:
                // Y grows downwards, so the crown's lower half starts at tileSize and its upper
                // half at 0.
                piece = cut(crownPicture, 0, tileSize);
                break;
            case crownBottomRight:
                piece = cut(crownPicture, tileSize, tileSize);
                break;
            case crownTopLeft:
                piece = cut(crownPicture, 0, 0);
                break;
            case crownTopRight:
                piece = cut(crownPicture, tileSize, 0);
                break;
            case roofLeft:
                piece = cut(roofPicture, 0, 0);
                break;
            case roofRight:
                piece = cut(roofPicture, tileSize, 0);
                break;
            default:
                piece = tile(index);
                break;
        }
        // The remainder picks the column and the quotient the row. On a sheet eight tiles wide,
        // index 10 would go to column 2 of row 1. Reordering the tile indices thus moves pictures
        // on the sheet.
        sheet.blit(piece, (index % columns) * tileSize, (index / columns) * tileSize);
    }
    return sheet;
}

// Draws one self-contained tile on a new canvas. Crown and roof indices have no case here and fall
// through to the default, which returns the canvas with nothing drawn on it; tileset() handles
// them before it gets this far.
Canvas ChapterTilesetPainter::tile(int index) const {
    Canvas canvas(tileSize, tileSize);
    switch (index) {
        case groundLeft:
            // A bottom 14 pixels below the tile puts the soil's lower edge, its rounded corners
            // (radius 9) and its outline out of sight, so the sides run straight into an earth
            // tile placed underneath.
            drawGround(canvas, true, false, true, size + 14.0f);
            break;
        case groundMiddle:
            drawGround(canvas, false, false, true, size + 14.0f);
            break;
        case groundRight:
            drawGround(canvas, false, true, true, size + 14.0f);
            break;
        case platformLeft:
            // A bottom above the tile's own edge is what makes drawGround treat the piece as
            // floating: 54 leaves 18 pixels below it, of which the hanging lumps use 6.
            drawGround(canvas, true, false, true, 54.0f);
            break;
        case platformMiddle:
            drawGround(canvas, false, false, true, 54.0f);
            break;
        case platformRight:
            drawGround(canvas, false, true, true, 54.0f);
            break;
        case ladder:
            drawLadder(canvas, false);
            break;
        case ladderTop:
            drawLadder(canvas, true);
            break;
        case earthLeft:
            // The earth tiles differ from the ground tiles only in the surface flag: without it
            // the soil begins above the tile and no surface band is drawn, so they can stack under
            // ground tiles.
            drawGround(canvas, true, false, false, size + 14.0f);
            break;
        case earthMiddle:
            drawGround(canvas, false, false, false, size + 14.0f);
            break;
        case earthRight:
            drawGround(canvas, false, true, false, size + 14.0f);
            break;
        case deepEarth:
            drawDeepEarth(canvas);
            break;
        case waterSurface:
            drawWater(canvas, true);
            break;
        case waterDeep:
            drawWater(canvas, false);
            break;
        case bridge:
            drawBridge(canvas);
            break;
        case ornament:
            drawOrnament(canvas);
            break;
        case bush:
            drawBush(canvas);
            break;
        case tuft:
            drawTuft(canvas);
            break;
        case rock:
            drawRock(canvas);
            break;
        case trunk:
            drawTrunk(canvas);
            break;
        case wall:
            drawWall(canvas);
            break;
        case window:
            drawWindow(canvas);
            break;
        case door:
            drawDoor(canvas);
            break;
        case fence:
            drawFence(canvas);
            break;
        case sign:
            drawSign(canvas);
            break;
        case borderWall:
            drawBorderWall(canvas);
            break;
        default:
            break;
    }
    return canvas;
}

// Makes a full square of soil, which drawGround then trims to the shape it needs. The generator
// restarts from the same seed on each call, so ground, earth and platform pieces carry the same
// soil, and the wrapped shapes continue from one tile to the next.
Canvas ChapterTilesetPainter::earthLayer() const {
    Canvas layer(tileSize, tileSize);
    layer.fillAll([&](Vec2) { return look_.earth; });
    const Sketch sketch(layer, Affine{}, 1.3f, 0.55f);
    // The specks, roots, shells and stones draw from this one sequence in turn. Adding or removing
    // a single uniform() call shifts whatever is placed after it.
    Random random(seedOf(look_.name));
    for (int i = 0; i < 28; ++i) {
        // Braces fix the order of evaluation, x before y. With a parenthesised call the order
        // would be up to the compiler, and the same seed could give different pictures.
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        const float r = random.uniform(0.8f, 1.9f);
        // The lambda runs for more than one offset s, so that a speck crossing an edge reappears
        // at the opposite one. The position and radius are drawn outside it; drawing them inside
        // would give the copies different shapes and break the seam.
        artKit::wrapped(size, size, [&](Vec2 s) { layer.fill(Path::circle(c + s, r), look_.speck.withAlpha(0.6f)); });
    }
    if (look_.crown == ChapterLook::Crown::pine && !look_.snowCaps) {
        // Forest soil is full of roots.
        for (int i = 0; i < 2; ++i) {
            // Starting between 10 and size - 10 keeps the root clear of the upper and lower edges:
            // its lowest point is 7 below c, at most 62 + 7 = 69. Only the sides can cut it.
            const Vec2 c{random.uniform(0.0f, size), random.uniform(10.0f, size - 10.0f)};
            const Path::Contour root{c, c + Vec2{9.0f, 4.0f}, c + Vec2{17.0f, 2.0f}, c + Vec2{24.0f, 7.0f}};
            artKit::wrapped(size, size, [&](Vec2 s) {
                Path::Contour shifted;
                for (const Vec2 p : root) {
                    shifted.push_back(p + s);
                }
                // The shifted contour is rebuilt for each offset because root holds plain points;
                // the stroke is 2.2 pixels wide.
                layer.fill(Path::polyline(shifted, 2.2f), look_.speck.shaded(0.85f));
            });
        }
    }
    if (look_.ornament == ChapterLook::Ornament::shell) {
        // Little shells in the sand.
        for (int i = 0; i < 2; ++i) {
            const Vec2 c{random.uniform(0.0f, size), random.uniform(8.0f, size - 8.0f)};
            artKit::wrapped(size, size, [&](Vec2 s) {
                // Angles from pi to 2 pi give the upper half of an ellipse, since y grows
                // downwards. The small rectangle is added to the same path, so dome and hinge are
                // painted as one shape.
                sketch.draw(Path::polygon(Path::arc(c + s, 4.5f, 4.0f, pi, 2.0f * pi))
                                .add(Path::rect(c.x + s.x - 1.5f, c.y + s.y, 3.0f, 2.0f)),
                            Rgba::hex(0xffccbc));
            });
        }
    }
    // The stones come last and lie over specks and roots. Cobbled looks get five of them, the
    // others three.
    const int stones = look_.surface == ChapterLook::Surface::cobbles ? 5 : 3;
    for (int i = 0; i < stones; ++i) {
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        const float rx = random.uniform(3.5f, 6.5f);
        // The height is derived from the width, so stones lie flat whatever their size: rx 6 with
        // a factor of 0.6 gives ry 3.6.
        const float ry = rx * random.uniform(0.55f, 0.75f);
        const Rgba stone = look_.stone.shaded(random.uniform(0.9f, 1.08f));
        artKit::wrapped(size, size, [&](Vec2 s) {
            sketch.draw(Path::ellipse(c + s, rx, ry), stone);
            // The highlight sits up and to the left of the centre and scales with the stone, which
            // keeps it inside small stones too.
            sketch.plain(Path::ellipse(c + s + Vec2{-rx * 0.3f, -ry * 0.35f}, rx * 0.4f, ry * 0.3f),
                         white.withAlpha(0.45f));
        });
    }
    return layer;
}

// Returns the closed outline of the walking surface. It goes up the left side, along the top to
// the right, down the right side and back along the underside. An open side runs 16 pixels past
// the tile; a closed end gets a rounded corner. Top and underside use waves of 36 or 24 pixels,
// both divisors of 72, so neighbouring tiles meet at the same height.
Path ChapterTilesetPainter::surfaceBand(bool leftEnd, bool rightEnd) const {
    using Surface = ChapterLook::Surface;
    const Surface style = look_.surface;
    // A closed end stops 2.5 pixels inside the tile, which leaves room for the 1.6 pixel outline.
    // The soil in drawGround stops at 5, so the surface overhangs it by 2.5.
    const float xa = leftEnd ? 2.5f : -16.0f;
    const float xb = rightEnd ? size - 2.5f : size + 16.0f;
    const float depth = style == Surface::cobbles ? 24.0f : style == Surface::snow ? 19.0f : 17.0f;
    // With the top line at 6, the tallest possible blade of 5.5 pixels still ends at 0.5, inside
    // the tile.
    const float topLine = style == Surface::cobbles ? 3.5f : 6.0f;
    const auto smoothTop = [&](float x) {
        switch (style) {
            case Surface::snow:
                // The snow's top swings between 3 and 6. It is 3 at x = 0 and again at x = 72, so
                // the seam stays level.
                return 4.5f - 1.5f * std::cos(2.0f * pi * x / 36.0f);
            case Surface::sand:
                return 5.0f + 1.2f * std::sin(2.0f * pi * x / 36.0f);
            default:
                return topLine;
        }
    };
    const auto underside = [&](float x) {
        switch (style) {
            case Surface::snow:
                // Raising the wave to the sixth power leaves narrow drips on an almost flat edge.
                // At x = 6, 30 and 54 the snow hangs down to 19 - 3 + 6 = 22, while at x = 12 the
                // power is about 0.016 and the edge is back near 16.
                return depth - 3.0f + 6.0f * std::pow(0.5f + 0.5f * std::cos(2.0f * pi * (x - 6.0f) / 24.0f), 6.0f);
            case Surface::sand:
                return depth + 1.5f * std::sin(2.0f * pi * x / 24.0f);
            case Surface::cobbles:
                return depth;
            default:
                // The doubled x gives two waves per tile, 2.5 pixels up and down.
                return depth + 2.5f * std::cos(2.0f * pi * 2.0f * x / size);
        }
    };
    const bool blades = style == Surface::grass || style == Surface::leaves;
    const float corner = 8.0f;
    Path::Contour c;
    // The top edge starts where the corner arc ends, so the arc and the blades or the smooth line
    // share that point instead of overlapping.
    const float startX = leftEnd ? xa + corner : xa;
    const float endX = rightEnd ? xb - corner : xb;
    if (leftEnd) {
        c.push_back({xa, underside(xa) + 5.0f});
        const Path::Contour arc = Path::arc({xa + corner, smoothTop(xa) + corner}, corner, corner, pi, 1.5f * pi);
        c.insert(c.end(), arc.begin(), arc.end());
    }
    if (blades) {
        c.push_back({startX, topLine});
        // The slots cover the widest case, a band from -16 to 88, and the test below keeps only
        // blades that fit whole. With a closed left end startX is 10.5, so the first blade is slot
        // 2 at x = 16.
        for (int i = -3; i <= 12; ++i) {
            const float x = 8.0f * static_cast<float>(i);
            if (x < startX || x + 8.0f > endX) {
                continue;
            }
            c.push_back({x, topLine});
            // The slot number, not x, decides the height. Slot 9 at x = 72 has the height of slot
            // 0, which is what the next tile draws there.
            c.push_back({x + 4.0f, topLine - bladeHeight(i) * (style == Surface::leaves ? 0.6f : 1.0f)});
            c.push_back({x + 8.0f, topLine});
        }
        c.push_back({endX, topLine});
    } else {
        for (float x = startX; x < endX; x += 2.0f) {
            c.push_back({x, smoothTop(x)});
        }
        // The loop stops short of endX, so the exact end is added here; otherwise the top would
        // not meet the corner arc or the open side.
        c.push_back({endX, smoothTop(endX)});
    }
    if (rightEnd) {
        const Path::Contour arc =
            Path::arc({xb - corner, smoothTop(xb) + corner}, corner, corner, 1.5f * pi, 2.0f * pi);
        c.insert(c.end(), arc.begin(), arc.end());
        c.push_back({xb, underside(xb) + 5.0f});
    }
    // The underside is traced from right to left to keep the outline going round in one direction.
    // Tracing it the other way would make the polygon cross itself.
    for (float x = xb; x >= xa; x -= 1.5f) {
        c.push_back({x, underside(x)});
    }
    // Steps of 1.5 need not land on xa: from 88 down to -16 the last one is at -15.5. This point
    // completes the edge.
    c.push_back({xa, underside(xa)});
    return Path::polygon(c);
}

// Adds the details that belong to the kind of surface, trimmed to the band so that nothing spills
// onto the soil or above the edge. It expects the band to be filled already, as drawGround does,
// because a later fill would hide the details.
void ChapterTilesetPainter::decorateSurface(Canvas& canvas, const Path& band) const {
    using Surface = ChapterLook::Surface;
    const Sketch sketch(canvas, Affine{}, 1.2f, 0.55f);
    // The added number gives the decoration a sequence of its own, so changes to the random calls
    // in earthLayer() leave it alone. The other methods offset the seed in the same way.
    Random random(seedOf(look_.name) + 7);
    switch (look_.surface) {
        case Surface::grass:
            // One stroke per blade slot, from two slots left of the tile to two beyond its right
            // edge. They repeat every 8 pixels and therefore need no wrapping.
            for (int i = -2; i <= 10; ++i) {
                const float x = 8.0f * static_cast<float>(i) + 2.0f;
                sketch.clipped(Path::polyline({{x, 11.0f}, {x + 1.5f, 7.5f}}, 1.1f), band,
                               look_.topLight.withAlpha(0.85f));
            }
            break;
        case Surface::leaves:
            for (int i = 0; i < 7; ++i) {
                const Vec2 c{random.uniform(0.0f, size), random.uniform(5.0f, 14.0f)};
                const float angle = random.uniform(-1.2f, 1.2f);
                // The colour goes by i, not by the generator, so the mix is fixed: three leaves in
                // the flower colour, two yellow and two dark.
                const Rgba colour = i % 3 == 0 ? look_.flower : i % 3 == 1 ? Rgba::hex(0xffcc33) : look_.leafDark;
                // A wrap height of 0 repeats the leaves sideways only, because a surface has
                // neighbours to the left and right but doesn't continue upwards or downwards.
                artKit::wrapped(size, 0.0f,
                                [&](Vec2 s) { sketch.clipped(Path::ellipse(c + s, 4.2f, 2.2f, angle), band, colour); });
            }
            break;
        case Surface::snow:
            // A bluish layer from y = 12 downwards shades the lower part of the snow, including
            // the drips.
            sketch.clipped(Path::rect(-20.0f, 12.0f, size + 40.0f, 20.0f), band, Rgba::hex(0xc8dcf5, 0.7f));
            for (int i = 0; i < 6; ++i) {
                const Vec2 c{random.uniform(0.0f, size), random.uniform(5.0f, 11.0f)};
                artKit::wrapped(size, 0.0f, [&](Vec2 s) { sketch.clipped(Path::circle(c + s, 1.1f), band, white); });
            }
            break;
        case Surface::sand:
            for (int i = 0; i < 18; ++i) {
                const Vec2 c{random.uniform(0.0f, size), random.uniform(6.0f, 17.0f)};
                artKit::wrapped(size, 0.0f, [&](Vec2 s) {
                    sketch.clipped(Path::circle(c + s, 0.9f), band, look_.speck.withAlpha(0.7f));
                });
            }
            break;
        case Surface::cobbles:
            for (int row = 0; row < 2; ++row) {
                for (int k = -1; k <= 3; ++k) {
                    // The upper row is shifted by half a step, so its joints fall over the middles
                    // of the lower stones. In the lower row the stones for k = 0 and k = 3 are
                    // centred on x = 0 and x = 72, the two halves of one cobble, and the shade
                    // rule gives both 0.92.
                    const Vec2 c{24.0f * static_cast<float>(k) + (row == 0 ? 12.0f : 0.0f), row == 0 ? 9.5f : 19.5f};
                    // Three cobbles a row: their shades repeat every three, so every tile has the same.
                    const Rgba stone = look_.top.shaded(((k + row) % 3 + 3) % 3 == 1 ? 0.92f : 1.0f);
                    const Path cobble = Path::roundedRect(c, 21.0f, row == 0 ? 11.0f : 9.0f, 4.5f);
                    // The dark rim is one pixel larger than the cobble. Intersecting the two masks
                    // keeps it from showing outside the band where a cobble touches its edge.
                    canvas.fill(canvas.maskOf(cobble.dilated(1.0f)).intersected(canvas.maskOf(band)),
                                look_.top.shaded(0.5f));
                    sketch.clipped(cobble, band, stone);
                    sketch.clipped(Path::roundedRect(c + Vec2{-2.0f, -2.0f}, 12.0f, 3.0f, 1.5f), band,
                                   look_.topLight.withAlpha(0.8f));
                }
            }
            break;
    }
}

// Builds ground from back to front: dark outline, soil, shadow of the surface, surface outline,
// surface fill, details. The flags close a side or leave it running past the tile, and bottom
// decides between solid ground and a floating platform.
void ChapterTilesetPainter::drawGround(Canvas& canvas, bool leftEnd, bool rightEnd, bool surface, float bottom) const {
    const float x0 = leftEnd ? 5.0f : -16.0f;
    const float x1 = rightEnd ? size - 5.0f : size + 16.0f;
    // Without a surface the soil starts above the tile, hiding its upper edge and corners. With
    // one it starts at 8, just under the band's top line.
    const float y0 = surface ? 8.0f : -16.0f;
    const bool floating = bottom < size;
    Path body =
        Path::roundedRect({(x0 + x1) * 0.5f, (y0 + bottom) * 0.5f}, x1 - x0, bottom - y0, floating ? 12.0f : 9.0f);
    if (floating) {
        // Lumps of soil hang under a floating platform, so it reads as a piece of land.
        for (float x = 12.0f; x < size; x += 24.0f) {
            // Lumps would stand at x = 12, 36 and 60, but those within 8 pixels of the body's ends
            // are left out. With a closed left end x0 is 5, so the lump at 12 is dropped; being 9
            // wide to each side, it would stick out to x = 3.
            if (x > x0 + 8.0f && x < x1 - 8.0f) {
                body.add(Path::ellipse({x, bottom}, 9.0f, 6.0f));
            }
        }
    }
    // The enlarged shape is filled first; the soil then covers its middle and leaves a rim as wide
    // as the line.
    canvas.fill(body.dilated(lineWidth), look_.earth.shaded(0.45f));
    Canvas soil = earthLayer();
    if (floating) {
        // Darkens the last 14 pixels of the platform and the lumps under it. This happens on the
        // loose soil layer, before it is cut to the body, so the strip can be a plain rectangle.
        soil.fill(Path::rect(-20.0f, bottom - 14.0f, size + 40.0f, 30.0f), look_.earth.shaded(0.75f).withAlpha(0.6f));
    }
    // The soil is moved away here and must not be used afterwards.
    artKit::compositeInside(canvas, std::move(soil), body);
    if (!surface) {
        return;
    }
    const Path band = surfaceBand(leftEnd, rightEnd);
    const bool cobbles = look_.surface == ChapterLook::Surface::cobbles;
    // A soft shadow of the surface on the soil, then the surface with its own dark line.
    Canvas shadow(tileSize, tileSize);
    // The shadow is the band itself, 3 pixels lower, so it follows the drips and waves of the
    // underside.
    shadow.fill(band.transformed(Affine::translation({0.0f, 3.0f})), Rgba::hex(0x000000, 0.25f));
    shadow.blur(2);
    // Clipping comes after the blur, since a blur done later would spread the shadow past the soil
    // again. The shadow also has to go down before the band, or it would darken the surface.
    shadow.clipTo(canvas.maskOf(body));
    canvas.composite(shadow);
    // Snow gets a lighter outline than the other surfaces, 0.62 of its colour instead of 0.5.
    canvas.fill(band.dilated(lineWidth), look_.top.shaded(look_.surface == ChapterLook::Surface::snow ? 0.62f : 0.5f));
    if (cobbles) {
        // This darker fill is what shows in the joints between the cobbles that decorateSurface()
        // lays on top.
        canvas.fill(band, look_.top.shaded(0.68f));
    } else {
        canvas.fill(band, artKit::verticalGradient(0.0f, 20.0f, look_.topLight, look_.top));
    }
    decorateSurface(canvas, band);
}

// Covers the whole tile without an outline and wraps its stones and crumbs in both directions, so
// the tile can be repeated sideways and downwards without a visible grid.
void ChapterTilesetPainter::drawDeepEarth(Canvas& canvas) const {
    canvas.fillAll([&](Vec2) { return look_.deep; });
    const Sketch sketch(canvas, Affine{}, 1.4f, 0.6f);
    Random random(seedOf(look_.name) + 11);
    for (int i = 0; i < 6; ++i) {
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        const float rx = random.uniform(7.0f, 12.0f);
        const float ry = rx * random.uniform(0.5f, 0.7f);
        const float angle = random.uniform(-0.5f, 0.5f);
        // Factors above 1 lighten, so the stones stand out from the rock colour behind them, while
        // the crumbs below use 0.7 to go darker.
        const Rgba colour = look_.deep.shaded(random.uniform(1.12f, 1.3f));
        artKit::wrapped(size, size, [&](Vec2 s) {
            sketch.draw(Path::ellipse(c + s, rx, ry, angle), colour);
            sketch.plain(Path::ellipse(c + s + Vec2{-rx * 0.25f, -ry * 0.35f}, rx * 0.45f, ry * 0.25f, angle),
                         white.withAlpha(0.18f));
        });
    }
    for (int i = 0; i < 16; ++i) {
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        artKit::wrapped(size, size, [&](Vec2 s) { canvas.fill(Path::circle(c + s, 1.2f), look_.deep.shaded(0.7f)); });
    }
}

// Draws either the waterline or the water beneath it. The two must stay matched: the surface
// gradient ends in deepColour at the tile's foot, and the deep tile is filled with that same
// colour, so no line shows between them.
void ChapterTilesetPainter::drawWater(Canvas& canvas, bool surface) const {
    const Rgba deepColour = look_.water.shaded(0.78f);
    const Rgba topColour = look_.water.shaded(1.12f);
    const float wavesTop = 14.0f;
    // Two waves fit on a tile, moving between 11.5 and 16.5. The body and the white crest both use
    // this function, which keeps the foam on the waterline.
    const auto wave = [&](float x) { return wavesTop + 2.5f * std::sin(2.0f * pi * x / 36.0f); };
    if (surface) {
        Path::Contour body;
        for (float x = -16.0f; x <= size + 16.0f; x += 2.0f) {
            body.push_back({x, wave(x)});
        }
        // The two lower corners close the shape outside the tile, leaving the region above the
        // wave unpainted.
        body.push_back({size + 16.0f, size + 16.0f});
        body.push_back({-16.0f, size + 16.0f});
        canvas.fill(Path::polygon(body), artKit::verticalGradient(wavesTop, size, topColour, deepColour));
        Path::Contour crest;
        for (float x = -16.0f; x <= size + 16.0f; x += 2.0f) {
            crest.push_back({x, wave(x) + 0.5f});
        }
        canvas.fill(Path::polyline(crest, 3.0f), white.withAlpha(0.85f));
        // These glints lie 36 pixels apart, one wave length, and wholly inside the tile (10 to 22
        // and 46 to 58), so they need no wrapping.
        for (float x : {10.0f, 46.0f}) {
            canvas.fill(Path::capsule({x, 26.0f}, {x + 12.0f, 26.0f}, 1.3f), white.withAlpha(0.5f));
        }
        canvas.fill(Path::capsule({30.0f, 40.0f}, {38.0f, 40.0f}, 1.1f), white.withAlpha(0.35f));
        return;
    }
    canvas.fillAll([&](Vec2) { return deepColour; });
    Random random(seedOf(look_.name) + 13);
    for (int i = 0; i < 5; ++i) {
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        const float w = random.uniform(7.0f, 12.0f);
        artKit::wrapped(size, size, [&](Vec2 s) {
            // Both ends of the streak move with s. The start can lie anywhere in the tile and the
            // streak is up to 12 pixels long, so it often crosses the right edge.
            canvas.fill(Path::capsule(c + s, c + s + Vec2{w, 0.0f}, 1.1f), look_.water.withAlpha(0.8f));
        });
    }
    for (int i = 0; i < 3; ++i) {
        const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
        artKit::wrapped(size, size, [&](Vec2 s) {
            canvas.fill(Path::circle(c + s, 2.2f).add(Path::circle(c + s + Vec2{4.0f, -5.0f}, 1.4f)),
                        white.withAlpha(0.25f));
        });
    }
}

void ChapterTilesetPainter::drawBridge(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, lineWidth);
    // Ropes under the planks sag between the three planks of every tile.
    Path::Contour rope;
    for (float x = -16.0f; x <= size + 16.0f; x += 2.0f) {
        // The rope is highest, at 18, under the plank centres (x = 12, 36, 60) and sags to 20
        // between them. At x = 0 and x = 72 it is at 20, so it carries on into the next tile.
        rope.push_back({x, 18.0f + 2.0f * (0.5f - 0.5f * std::cos(2.0f * pi * (x - 12.0f) / 24.0f))});
    }
    sketch.draw(Path::polyline(rope, 2.4f), look_.wood.shaded(0.7f));
    for (int k = 0; k < 3; ++k) {
        // Planks 21 wide at steps of 24 leave gaps of 3 pixels. The first begins at 1.5 and the
        // last ends at 70.5, so the gap across a tile edge is 3 as well.
        const Vec2 c{12.0f + 24.0f * static_cast<float>(k), 9.0f};
        const Rgba plank = look_.wood.shaded(k == 1 ? 0.94f : 1.0f);
        const Path board = Path::roundedRect(c, 21.0f, 14.0f, 3.0f);
        sketch.draw(board, plank);
        sketch.clipped(Path::rect(c.x - 12.0f, 3.0f, 24.0f, 2.5f), board, look_.wood.shaded(1.2f));
        sketch.plain(Path::polyline({c + Vec2{-7.0f, 2.0f}, c + Vec2{6.0f, 1.0f}}, 0.9f), look_.wood.shaded(0.65f));
        sketch.plain(Path::circle(c + Vec2{0.0f, -3.5f}, 1.2f), Rgba::hex(0x5a5a5a));
    }
}

// Rungs are drawn before the rails, which cover the rungs' ends. The top piece differs only in its
// rails: they end in a rounded tip at y = 4 instead of running out through the upper edge.
void ChapterTilesetPainter::drawLadder(Canvas& canvas, bool top) const {
    const Sketch sketch(canvas, Affine{}, lineWidth);
    const Rgba rung = look_.wood;
    const Rgba rail = look_.wood.shaded(0.85f);
    // Rungs every 36 pixels keep their spacing across stacked tiles.
    for (float y : {18.0f, 54.0f}) {
        sketch.draw(Path::roundedRect({36.0f, y}, 40.0f, 7.0f, 3.0f), rung);
        sketch.plain(Path::rect(18.0f, y - 2.5f, 36.0f, 1.6f), look_.wood.shaded(1.22f));
    }
    for (float x : {17.0f, 55.0f}) {
        // Centre 45 and height 82 make the top rail span 4 to 86, so its lower end is hidden and
        // joins the ladder tile below. The other form runs from -16 to 88 and stacks both ways.
        const Path railPath =
            top ? Path::roundedRect({x, 45.0f}, 9.0f, 82.0f, 4.5f) : Path::rect(x - 4.5f, -16.0f, 9.0f, size + 32.0f);
        sketch.draw(railPath, rail);
        sketch.clipped(Path::rect(x - 3.0f, -16.0f, 2.5f, size + 32.0f), railPath, look_.wood.shaded(1.15f));
        for (float y : {18.0f, 54.0f}) {
            sketch.plain(Path::circle({x, y}, 1.5f), Rgba::hex(0x4e4e4e));
        }
    }
}

// The caller gives the middle of the cap and its full width. The drips move with the width but
// keep their size, and everything is one path, so the outline goes round the whole cap. It paints
// through the caller's sketch and must come after the object it lies on.
void ChapterTilesetPainter::snowCap(const Sketch& sketch, Vec2 c, float width) const {
    Path cap = Path::ellipse(c, width * 0.5f, 4.5f);
    cap.add(Path::circle(c + Vec2{-width * 0.22f, 3.0f}, 2.6f));
    cap.add(Path::circle(c + Vec2{width * 0.18f, 3.5f}, 2.2f));
    sketch.draw(cap, snowWhite);
}

// Draws the single ornament the look has chosen, standing at the foot of the tile. The shapes are
// kept within the tile as there is no neighbour to continue them, and stems or posts come before
// the heads that hide their ends.
void ChapterTilesetPainter::drawOrnament(Canvas& canvas) const {
    using Ornament = ChapterLook::Ornament;
    const Sketch sketch(canvas, Affine{}, lineWidth);
    const Rgba stem = Rgba::hex(0x4caf50);
    switch (look_.ornament) {
        case Ornament::daisy:
            for (const auto& [x, h, petal] :
                 {std::tuple{22.0f, 40.0f, 0xffffffu}, std::tuple{48.0f, 30.0f, 0xff8fb1u}}) {
                // The tuple holds the position, the height above y = 71 and the petal colour, so
                // the heads are at 31 and 41.
                const Vec2 head{x, 71.0f - h};
                sketch.draw(Path::capsule(head, {x + 2.0f, 71.0f}, 1.8f), stem);
                sketch.draw(Path::ellipse({x + 7.0f, 62.0f}, 6.0f, 2.6f, -0.5f), stem);
                std::vector<Sketch::Piece> petals;
                for (int i = 0; i < 8; ++i) {
                    const float a = static_cast<float>(i) * pi / 4.0f;
                    // Eight petals stand 45 degrees apart. The same angle places and turns a
                    // petal, which makes its long axis point away from the head.
                    petals.push_back(
                        {Path::ellipse(head + Vec2{std::cos(a), std::sin(a)} * 6.5f, 4.6f, 2.6f, a), Rgba::hex(petal)});
                }
                sketch.drawGroup(petals);
                sketch.draw(Path::circle(head, 4.0f), Rgba::hex(0xffc107));
            }
            break;
        case Ornament::mushroom: {
            sketch.draw(Path::roundedRect({36.0f, 58.0f}, 18.0f, 26.0f, 7.0f), Rgba::hex(0xfff3dc));
            Path cap = Path::polygon(Path::arc({36.0f, 44.0f}, 28.0f, 24.0f, pi, 2.0f * pi));
            cap.add(Path::roundedRect({36.0f, 44.0f}, 56.0f, 8.0f, 4.0f));
            sketch.draw(cap, Rgba::hex(0xe53935));
            for (const Vec2 d : {Vec2{24.0f, 34.0f}, Vec2{38.0f, 27.0f}, Vec2{50.0f, 37.0f}, Vec2{33.0f, 40.0f}}) {
                sketch.plain(Path::circle(d, 3.6f), white);
            }
            sketch.plain(Path::ellipse({22.0f, 28.0f}, 5.0f, 2.5f, -0.6f), white.withAlpha(0.4f));
            // A sleepy friendly face on the stem.
            sketch.plain(Path::circle({32.0f, 57.0f}, 1.5f), Rgba::hex(0x3b2314));
            sketch.plain(Path::circle({40.0f, 57.0f}, 1.5f), Rgba::hex(0x3b2314));
            // Angles from just above 0 to just below pi trace the lower half of the ellipse, which
            // reads as a smile; the same trick is used for the other faces.
            sketch.plain(Path::polyline(Path::arc({36.0f, 60.0f}, 3.0f, 2.2f, 0.2f, pi - 0.2f), 1.1f),
                         Rgba::hex(0x3b2314));
            break;
        }
        case Ornament::cattail:
            for (const auto& [x, h, lean] :
                 {std::tuple{20.0f, 52.0f, -0.12f}, std::tuple{36.0f, 62.0f, 0.02f}, std::tuple{52.0f, 46.0f, 0.15f}}) {
                const Vec2 base{x, 72.0f};
                // The lean is an angle from upright in radians, negative to the left. The minus
                // before the cosine points the stem up, as y grows downwards.
                const Vec2 tip = base + Vec2{std::sin(lean), -std::cos(lean)} * h;
                sketch.draw(Path::capsule(base, tip, 1.4f), Rgba::hex(0x689f38));
                // The head is centred 12 pixels short of the tip and reaches 6 to either side
                // along the stem. On the 62 pixel stem it runs from 44 to 56, leaving a bare tip
                // above it.
                const Vec2 headC = base + Vec2{std::sin(lean), -std::cos(lean)} * (h - 12.0f);
                sketch.draw(Path::capsule(headC - Vec2{std::sin(lean), -std::cos(lean)} * 6.0f,
                                          headC + Vec2{std::sin(lean), -std::cos(lean)} * 6.0f, 4.0f),
                            Rgba::hex(0x8d5524));
            }
            for (const auto& [x, a] : {std::pair{28.0f, -0.5f}, std::pair{44.0f, 0.45f}}) {
                sketch.draw(
                    Path::polygon({{x - 3.0f, 72.0f}, {x + 3.0f, 72.0f}, {x + 28.0f * std::sin(a), 72.0f - 30.0f}}),
                    Rgba::hex(0x7cb342));
            }
            break;
        case Ornament::lantern: {
            const Rgba metal = Rgba::hex(0x37474f);
            sketch.draw(Path::roundedRect({36.0f, 69.0f}, 18.0f, 6.0f, 2.0f), metal);
            sketch.draw(Path::rect(33.5f, 30.0f, 5.0f, 40.0f), metal);
            // The glow has its own canvas because blur works on the whole canvas and would smear
            // the post. It is laid down before the lamp, so the glass and the roof stay sharp in
            // front of it.
            Canvas glow(tileSize, tileSize);
            glow.fill(Path::circle({36.0f, 20.0f}, 16.0f), Rgba::hex(0xffe082, 0.55f));
            glow.blur(4);
            canvas.composite(glow);
            sketch.draw(Path::polygon({{27.0f, 12.0f}, {45.0f, 12.0f}, {42.0f, 30.0f}, {30.0f, 30.0f}}),
                        Rgba::hex(0xffe57f));
            sketch.draw(Path::polygon({{24.0f, 12.0f}, {36.0f, 3.0f}, {48.0f, 12.0f}}), metal);
            sketch.draw(Path::rect(28.0f, 29.0f, 16.0f, 3.0f), metal);
            sketch.plain(Path::rect(35.2f, 12.0f, 1.6f, 18.0f), metal.withAlpha(0.8f));
            break;
        }
        case Ornament::sunflower: {
            const Vec2 head{36.0f, 24.0f};
            sketch.draw(Path::capsule(head, {36.0f, 72.0f}, 2.2f), stem);
            sketch.draw(Path::ellipse({46.0f, 54.0f}, 9.0f, 4.0f, -0.5f), stem);
            sketch.draw(Path::ellipse({26.0f, 60.0f}, 8.0f, 3.6f, 0.5f), stem);
            std::vector<Sketch::Piece> petals;
            for (int i = 0; i < 12; ++i) {
                const float a = static_cast<float>(i) * pi / 6.0f;
                petals.push_back(
                    {Path::ellipse(head + Vec2{std::cos(a), std::sin(a)} * 13.0f, 7.0f, 3.4f, a), Rgba::hex(0xffca28)});
            }
            sketch.drawGroup(petals);
            sketch.draw(Path::circle(head, 9.5f), Rgba::hex(0x8d5524));
            sketch.plain(Path::circle(head + Vec2{-3.0f, -1.5f}, 1.4f), Rgba::hex(0x2b1a0e));
            sketch.plain(Path::circle(head + Vec2{3.0f, -1.5f}, 1.4f), Rgba::hex(0x2b1a0e));
            sketch.plain(Path::polyline(Path::arc(head + Vec2{0.0f, 1.5f}, 4.0f, 3.0f, 0.3f, pi - 0.3f), 1.2f),
                         Rgba::hex(0x2b1a0e));
            break;
        }
        case Ornament::pumpkin: {
            sketch.draw(Path::capsule({36.0f, 40.0f}, {40.0f, 32.0f}, 3.0f), Rgba::hex(0x6d8b3a));
            std::vector<Sketch::Piece> lobes;
            const Rgba orange = Rgba::hex(0xf57c00);
            lobes.push_back({Path::ellipse({22.0f, 56.0f}, 14.0f, 15.0f), orange.shaded(0.92f)});
            lobes.push_back({Path::ellipse({50.0f, 56.0f}, 14.0f, 15.0f), orange.shaded(0.92f)});
            lobes.push_back({Path::ellipse({36.0f, 55.0f}, 15.0f, 16.5f), orange});
            // The lobes are drawn one after another, so the order in the list matters: the
            // brighter middle lobe comes last and covers the inner edges of the side ones.
            for (const auto& p : lobes) {
                sketch.draw(p.path, p.colour);
            }
            sketch.plain(Path::ellipse({31.0f, 48.0f}, 4.0f, 6.0f, 0.3f), white.withAlpha(0.3f));
            sketch.draw(Path::ellipse({50.0f, 38.0f}, 7.0f, 3.5f, -0.4f), Rgba::hex(0x7cb342));
            break;
        }
        case Ornament::snowman: {
            const Rgba snowBall = Rgba::hex(0xf7fbff);
            sketch.draw(Path::circle({36.0f, 56.0f}, 15.0f), snowBall);
            sketch.draw(Path::circle({36.0f, 30.0f}, 11.0f), snowBall);
            // The scarf comes after both balls, covering the place where they meet near y = 41.
            sketch.draw(Path::roundedRect({36.0f, 40.0f}, 26.0f, 6.0f, 3.0f), Rgba::hex(0xe53935));
            sketch.draw(Path::roundedRect({42.0f, 48.0f}, 6.0f, 12.0f, 2.5f, -0.3f), Rgba::hex(0xe53935));
            sketch.draw(Path::roundedRect({36.0f, 19.0f}, 26.0f, 4.0f, 2.0f), Rgba::hex(0x37474f));
            sketch.draw(Path::roundedRect({36.0f, 11.0f}, 16.0f, 14.0f, 2.0f), Rgba::hex(0x37474f));
            sketch.plain(Path::circle({32.0f, 28.0f}, 1.6f), Rgba::hex(0x263238));
            sketch.plain(Path::circle({40.0f, 28.0f}, 1.6f), Rgba::hex(0x263238));
            sketch.draw(Path::polygon({{35.0f, 31.0f}, {35.0f, 34.5f}, {45.0f, 33.5f}}), Rgba::hex(0xff8f00));
            sketch.plain(Path::polyline(Path::arc({36.0f, 33.0f}, 4.5f, 3.2f, 0.4f, pi - 0.4f), 1.1f),
                         Rgba::hex(0x263238));
            for (float y : {52.0f, 60.0f}) {
                sketch.plain(Path::circle({36.0f, y}, 1.6f), Rgba::hex(0x263238));
            }
            break;
        }
        case Ornament::shell: {
            Path fan;
            fan.add(Path::polygon(Path::arc({30.0f, 62.0f}, 20.0f, 22.0f, pi, 2.0f * pi)));
            fan.add(Path::polygon({{24.0f, 62.0f}, {36.0f, 62.0f}, {33.0f, 69.0f}, {27.0f, 69.0f}}));
            sketch.draw(fan, Rgba::hex(0xffab91));
            // Counting from 1 to 5 gives ribs at 210 to 330 degrees in steps of 30; 0 and 6 would
            // lie along the flat base. Their radii are 2 less than the fan's, which keeps them
            // short of its outline.
            for (int i = 1; i < 6; ++i) {
                const float a = pi + static_cast<float>(i) * pi / 6.0f;
                sketch.plain(
                    Path::polyline({{30.0f, 64.0f}, {30.0f + 18.0f * std::cos(a), 62.0f + 20.0f * std::sin(a)}}, 1.0f),
                    Rgba::hex(0xd4765c));
            }
            // A little starfish beside the shell.
            sketch.draw(artKit::star({57.0f, 63.0f}, 10.0f, 4.5f), Rgba::hex(0xff7043));
            sketch.plain(Path::circle({57.0f, 63.0f}, 1.5f), Rgba::hex(0xffccbc));
            break;
        }
    }
}

void ChapterTilesetPainter::drawBush(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, lineWidth);
    // The circles and the base are joined into one path before drawing, so the outline follows the
    // whole bush and doesn't cut through it where they overlap.
    Path blob = Path::circle({20.0f, 52.0f}, 15.0f);
    blob.add(Path::circle({36.0f, 42.0f}, 19.0f));
    blob.add(Path::circle({53.0f, 51.0f}, 15.0f));
    blob.add(Path::roundedRect({36.0f, 62.0f}, 60.0f, 20.0f, 8.0f));
    sketch.draw(blob, look_.leaf);
    sketch.clipped(Path::rect(0.0f, 60.0f, size, 14.0f), blob, look_.leafDark.withAlpha(0.6f));
    sketch.clipped(Path::circle({31.0f, 34.0f}, 9.0f), blob, look_.leaf.shaded(1.18f));
    sketch.clipped(Path::circle({15.0f, 47.0f}, 6.0f), blob, look_.leaf.shaded(1.15f));
    if (look_.snowCaps) {
        snowCap(sketch, {34.0f, 26.0f}, 26.0f);
        // Bushes under snow end here and carry no berries.
        return;
    }
    for (const Vec2 p : {Vec2{22.0f, 54.0f}, Vec2{44.0f, 40.0f}, Vec2{55.0f, 56.0f}, Vec2{33.0f, 58.0f}}) {
        sketch.draw(Path::circle(p, 2.6f), look_.flower);
    }
}

void ChapterTilesetPainter::drawTuft(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, 1.3f);
    const Rgba blade = look_.surface == ChapterLook::Surface::snow ? look_.leaf.shaded(1.2f) : look_.leaf.shaded(1.1f);
    Path blades;
    for (int i = 0; i < 7; ++i) {
        const float x = 16.0f + 6.5f * static_cast<float>(i);
        // The sine varies the heights between 12 and 28 pixels without a generator, so the tuft is
        // alike in all looks except for its colours.
        const float h = 14.0f + 8.0f * std::sin(static_cast<float>(i) * 1.9f + 0.5f) + 6.0f;
        // The middle blade, i = 3, stands upright; the outer ones lean by up to 6.6 pixels to
        // their own side.
        const float lean = (static_cast<float>(i) - 3.0f) * 2.2f;
        blades.add(Path::polygon({{x - 3.2f, 72.0f}, {x + 3.2f, 72.0f}, {x + lean, 72.0f - h}}));
    }
    sketch.draw(blades, blade);
    // Snowdrops in the snow, the look's own flowers elsewhere.
    const Rgba petal = look_.snowCaps ? Rgba::hex(0xffffff) : look_.flower;
    for (const auto& [x, y] : {std::pair{22.0f, 50.0f}, std::pair{48.0f, 46.0f}}) {
        sketch.draw(Path::capsule({x, y}, {x, 72.0f}, 1.0f), look_.leafDark);
        std::vector<Sketch::Piece> petals;
        for (int i = 0; i < 5; ++i) {
            const float a = static_cast<float>(i) * 2.0f * pi / 5.0f;
            petals.push_back({Path::circle(Vec2{x, y} + Vec2{std::cos(a), std::sin(a)} * 3.3f, 2.6f), petal});
        }
        sketch.drawGroup(petals);
        sketch.plain(Path::circle({x, y}, 1.8f), Rgba::hex(0xffeb3b));
    }
}

void ChapterTilesetPainter::drawRock(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, lineWidth);
    const Path shape = Path::polygon({{8.0f, 72.0f},
                                      {10.0f, 52.0f},
                                      {20.0f, 38.0f},
                                      {36.0f, 32.0f},
                                      {52.0f, 36.0f},
                                      {62.0f, 50.0f},
                                      {65.0f, 72.0f}});
    sketch.draw(shape, look_.stone);
    sketch.clipped(Path::rect(0.0f, 60.0f, size, 14.0f), shape, look_.stone.shaded(0.82f));
    sketch.clipped(Path::polygon({{16.0f, 50.0f}, {22.0f, 41.0f}, {34.0f, 37.0f}, {30.0f, 44.0f}}), shape,
                   white.withAlpha(0.4f));
    sketch.plain(Path::polyline({{44.0f, 40.0f}, {47.0f, 50.0f}, {43.0f, 58.0f}}, 1.2f), look_.stone.shaded(0.55f));
    // Snow takes precedence, so a snowy pine look gets a cap and no green patch. The other branch
    // also tests the name "riverside" directly: renaming that look would remove the patch from its
    // rocks.
    if (look_.snowCaps) {
        snowCap(sketch, {36.0f, 35.0f}, 34.0f);
    } else if (look_.crown == ChapterLook::Crown::pine || look_.name == "riverside") {
        sketch.clipped(Path::ellipse({30.0f, 34.0f}, 18.0f, 6.0f), shape, look_.leaf);
    }
}

void ChapterTilesetPainter::drawTrunk(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, lineWidth);
    const bool palm = look_.crown == ChapterLook::Crown::palm;
    const float half = palm ? 8.0f : 11.0f;
    // The stem begins above the tile and ends below it, so it has no outline at top or bottom and
    // trunk tiles stack into one tree. A palm is 16 pixels wide, other trees 22.
    const Path stem = Path::rect(36.0f - half, -16.0f, half * 2.0f, size + 32.0f);
    sketch.draw(stem, look_.bark);
    sketch.clipped(Path::rect(36.0f + half * 0.35f, -16.0f, half, size + 32.0f), stem, look_.bark.shaded(0.82f));
    sketch.clipped(Path::rect(36.0f - half + 2.0f, -16.0f, 3.0f, size + 32.0f), stem, look_.bark.shaded(1.18f));
    if (palm) {
        // Rings every 18 pixels keep the palm's pattern across stacked trunks.
        for (float y = 0.0f; y < size; y += 18.0f) {
            sketch.clipped(Path::polyline(Path::arc({36.0f, y + 2.0f}, half, 3.0f, 0.1f, pi - 0.1f), 1.4f), stem,
                           look_.bark.shaded(0.6f));
        }
        return;
    }
    for (float x : {-4.0f, 4.0f}) {
        Path::Contour line;
        for (float y = -16.0f; y <= size + 16.0f; y += 3.0f) {
            // The bark lines wave with a period of 36, half a tile, so they meet again on the next
            // trunk. The x term shifts the two lines against each other, which keeps them from
            // looking like copies.
            line.push_back({36.0f + x + 1.5f * std::sin(2.0f * pi * (y + x * 3.0f) / 36.0f), y});
        }
        sketch.clipped(Path::polyline(line, 1.2f), stem, look_.bark.shaded(0.62f));
    }
}

// Draws a crown over two by two tiles, which tileset() cuts into quarters. Coordinates run to 144
// here, with x = 72 on the seam between the columns, and the shapes may cross the seams freely.
Canvas ChapterTilesetPainter::crown() const {
    Canvas canvas(2 * tileSize, 2 * tileSize);
    const Sketch sketch(canvas, Affine{}, lineWidth);
    switch (look_.crown) {
        case ChapterLook::Crown::round: {
            Path blob = Path::circle({72.0f, 62.0f}, 46.0f);
            blob.add(Path::circle({34.0f, 82.0f}, 30.0f));
            blob.add(Path::circle({110.0f, 82.0f}, 30.0f));
            blob.add(Path::circle({48.0f, 38.0f}, 30.0f));
            blob.add(Path::circle({96.0f, 40.0f}, 30.0f));
            blob.add(Path::circle({72.0f, 30.0f}, 28.0f));
            // The base reaches the bottom edge over both columns, so a trunk under either one
            // meets the crown's outline.
            blob.add(Path::roundedRect({72.0f, 119.0f}, 120.0f, 48.0f, 20.0f));
            sketch.draw(blob, look_.leaf);
            Canvas shade(2 * tileSize, 2 * tileSize);
            shade.fill(Path::ellipse({72.0f, 150.0f}, 76.0f, 44.0f), look_.leafDark.withAlpha(0.6f));
            shade.blur(6);
            // The shade was blurred on its own canvas and is confined to the blob here, so its
            // soft edge doesn't darken the surroundings of the crown.
            artKit::compositeInside(canvas, std::move(shade), blob);
            for (const auto& [c, r] : {std::pair{Vec2{54.0f, 34.0f}, 14.0f}, std::pair{Vec2{26.0f, 70.0f}, 10.0f},
                                       std::pair{Vec2{88.0f, 30.0f}, 9.0f}}) {
                sketch.clipped(Path::circle(c, r), blob, look_.leaf.shaded(1.16f));
            }
            for (const auto& [from, to] : {std::pair{Vec2{40.0f, 96.0f}, Vec2{60.0f, 90.0f}},
                                           std::pair{Vec2{84.0f, 70.0f}, Vec2{104.0f, 76.0f}}}) {
                sketch.plain(Path::polyline({from, (from + to) * 0.5f + Vec2{0.0f, -4.0f}, to}, 1.4f), look_.leafDark);
            }
            // The fruit depends on the look's name, not on a field, so a renamed "town" would grow
            // fruit.
            if (look_.name != "town") {
                for (const Vec2 p : {Vec2{40.0f, 60.0f}, Vec2{78.0f, 52.0f}, Vec2{104.0f, 92.0f}, Vec2{60.0f, 108.0f},
                                     Vec2{100.0f, 34.0f}}) {
                    sketch.draw(Path::circle(p, 4.2f), look_.flower);
                    sketch.plain(Path::circle(p + Vec2{-1.3f, -1.3f}, 1.3f), white.withAlpha(0.7f));
                }
            }
            break;
        }
        case ChapterLook::Crown::pine: {
            const struct {
                float apex, base, width;
            } tiers[] = {{2.0f, 58.0f, 78.0f}, {28.0f, 100.0f, 110.0f}, {60.0f, 142.0f, 136.0f}};
            // The widest, lowest tier is drawn first, and the upper ones then overlap its tip.
            for (int i = 2; i >= 0; --i) {
                const auto& t = tiers[i];
                const float hw = t.width * 0.5f;
                Path tier = Path::polygon({{72.0f, t.apex},
                                           {72.0f + hw, t.base - 3.0f},
                                           {72.0f + hw * 0.5f, t.base},
                                           {72.0f - hw * 0.5f, t.base},
                                           {72.0f - hw, t.base - 3.0f}});
                sketch.draw(tier, look_.leaf);
                sketch.clipped(Path::polygon({{72.0f, t.apex}, {72.0f + hw, t.base}, {72.0f, t.base}}), tier,
                               look_.leafDark.withAlpha(0.6f));
                if (look_.snowCaps) {
                    // The cap reaches 35 percent down the tier. For the top tier, from 2 to 58,
                    // that is 2 + 56 * 0.35 = 21.6. The cap is made a little wider than the tree
                    // at that height and clipped to the tier, so its sides follow the slopes.
                    const float sy = t.apex + (t.base - t.apex) * 0.35f;
                    const float sw = hw * 0.35f;
                    Path cap = Path::polygon({{72.0f, t.apex - 2.0f},
                                              {72.0f + sw + 3.0f, sy},
                                              {72.0f + sw * 0.4f, sy - 3.0f},
                                              {72.0f - sw * 0.2f, sy + 2.0f},
                                              {72.0f - sw - 3.0f, sy}});
                    sketch.clipped(cap, tier, snowWhite);
                }
            }
            break;
        }
        case ChapterLook::Crown::palm: {
            // Fronds fan out from a knot between the two columns; two old ones hang straight down
            // to the bottom edge, so the trunk under either column disappears behind a leaf.
            const Vec2 knot{72.0f, 78.0f};
            // Angles are in degrees from the right, turning upwards. The last two fronds reach the
            // column centres: at 240 degrees and length 73 the tip lies at x = 72 - 36.5 = 35.5
            // and y = 78 + 63.2 + 2 = 143.2. Shortening them would uncover the trunk.
            const struct {
                float angle, length, droop;
            } fronds[] = {{90.0f, 58.0f, 0.0f},   {130.0f, 68.0f, 6.0f}, {50.0f, 68.0f, 6.0f},
                          {165.0f, 70.0f, 22.0f}, {15.0f, 70.0f, 22.0f}, {200.0f, 64.0f, 30.0f},
                          {-20.0f, 64.0f, 30.0f}, {240.0f, 73.0f, 2.0f}, {-60.0f, 73.0f, 2.0f}};
            int k = 0;
            for (const auto& f : fronds) {
                const float a = f.angle * pi / 180.0f;
                const Vec2 dir{std::cos(a), -std::sin(a)};
                Path::Contour upper;
                Path::Contour lower;
                Path::Contour rib;
                constexpr int steps = 14;
                for (int i = 0; i <= steps; ++i) {
                    const float t = static_cast<float>(i) / steps;
                    // The droop grows with the square of t, so a frond leaves the knot straight
                    // and bends mostly towards its tip.
                    const Vec2 p = knot + dir * (f.length * t) + Vec2{0.0f, f.droop * t * t};
                    // A point slightly further on gives the direction of the curve at p, from
                    // which the sideways direction follows.
                    const Vec2 next =
                        knot + dir * (f.length * (t + 0.01f)) + Vec2{0.0f, f.droop * (t + 0.01f) * (t + 0.01f)};
                    const Vec2 along = next - p;
                    // Turns the direction by 90 degrees and scales it to length 1; the lower limit
                    // prevents a division by zero if both points coincide.
                    const Vec2 side = Vec2{-along.y, along.x} * (1.0f / std::max(along.length(), 1e-4f));
                    // Notched edges make a palm leaf of many leaflets.
                    const float width = 11.0f * std::sin(pi * std::min(t * 1.15f, 1.0f)) * (i % 2 == 0 ? 1.0f : 0.62f);
                    // Odd steps are narrowed to 0.62, which cuts the notches. The width is 0 at
                    // the knot and again from about t = 0.87, so the frond closes to a point at
                    // both ends.
                    upper.push_back(p + side * width);
                    lower.push_back(p - side * width);
                    rib.push_back(p);
                }
                // One edge runs outwards and the other is appended in reverse, giving a closed
                // outline that doesn't cross itself.
                upper.insert(upper.end(), lower.rbegin(), lower.rend());
                // Alternate fronds are darker, so overlapping leaves can be told apart. The list
                // order also decides which frond lies in front.
                sketch.draw(Path::polygon(upper), k % 2 == 0 ? look_.leaf : look_.leaf.shaded(0.86f));
                sketch.plain(Path::polyline(rib, 1.2f), look_.leafDark);
                ++k;
            }
            // The coconuts come last to hide the knot where the fronds meet.
            for (const Vec2 p : {Vec2{64.0f, 86.0f}, Vec2{80.0f, 86.0f}, Vec2{72.0f, 93.0f}}) {
                sketch.draw(Path::circle(p, 6.5f), Rgba::hex(0x8d5a2b));
                sketch.plain(Path::circle(p + Vec2{-2.0f, -2.0f}, 2.0f), white.withAlpha(0.35f));
            }
            break;
        }
    }
    return canvas;
}

// Draws a gable over two tiles side by side, with the ridge on the seam at x = 72; tileset() cuts
// it there. The chimney comes first, so the slope is painted over its lower part.
Canvas ChapterTilesetPainter::roof() const {
    Canvas canvas(2 * tileSize, tileSize);
    const Sketch sketch(canvas, Affine{}, lineWidth);
    sketch.draw(Path::rect(98.0f, 6.0f, 16.0f, 30.0f), look_.wallColour.shaded(0.8f));
    sketch.draw(Path::rect(95.0f, 2.0f, 22.0f, 7.0f), look_.wallColour.shaded(0.7f));
    const Path roofShape =
        Path::polygon({{-2.0f, 62.0f}, {72.0f, 4.0f}, {146.0f, 62.0f}, {146.0f, 74.0f}, {-2.0f, 74.0f}});
    sketch.draw(roofShape, look_.roof);
    // Rows of round roof tiles.
    for (int row = 0; row < 6; ++row) {
        const float y = 16.0f + 9.0f * static_cast<float>(row);
        // Odd rows start half a tile width later, so the scallops are staggered like real roof
        // tiles. The rows cover the full width, and clipping trims them to the slopes.
        for (float x = (row % 2 == 0 ? 0.0f : 6.0f); x < 150.0f; x += 12.0f) {
            sketch.clipped(Path::polyline(Path::arc({x, y}, 6.0f, 4.0f, 0.0f, pi), 1.2f), roofShape,
                           look_.roof.shaded(0.7f));
        }
    }
    // A half transparent layer darkens the right slope after the tiles are drawn, so their lines
    // stay visible through it.
    sketch.clipped(Path::polygon({{72.0f, 4.0f}, {146.0f, 62.0f}, {146.0f, 74.0f}, {72.0f, 74.0f}}), roofShape,
                   look_.roof.shaded(0.85f).withAlpha(0.5f));
    sketch.draw(Path::rect(-4.0f, 63.0f, 152.0f, 9.0f), look_.wood.shaded(0.8f));
    sketch.draw(Path::circle({72.0f, 38.0f}, 10.0f), look_.wood.shaded(0.9f));
    sketch.draw(Path::circle({72.0f, 38.0f}, 7.0f), Rgba::hex(0xbfe6ff));
    sketch.plain(Path::rect(71.2f, 31.0f, 1.6f, 14.0f), look_.wood.shaded(0.9f));
    sketch.plain(Path::rect(65.0f, 37.2f, 14.0f, 1.6f), look_.wood.shaded(0.9f));
    if (look_.snowCaps) {
        const Path snowLine = Path::polyline({{-2.0f, 58.0f}, {72.0f, 1.0f}, {146.0f, 58.0f}}, 8.0f);
        sketch.draw(snowLine, snowWhite);
    }
    return canvas;
}

// Covers the whole tile, and drawWindow and drawDoor call it first as their background. Anything
// on the canvas before that call is painted over.
void ChapterTilesetPainter::drawWall(Canvas& canvas) const {
    const Rgba base = look_.wallColour;
    switch (look_.wall) {
        case ChapterLook::Wall::plaster: {
            canvas.fillAll([&](Vec2) { return base; });
            Random random(seedOf(look_.name) + 17);
            for (int i = 0; i < 7; ++i) {
                const Vec2 c{random.uniform(0.0f, size), random.uniform(0.0f, size)};
                const float r = random.uniform(2.0f, 5.0f);
                artKit::wrapped(size, size,
                                [&](Vec2 s) { canvas.fill(Path::ellipse(c + s, r * 1.6f, r), base.shaded(0.93f)); });
            }
            // Timber beams at the tile's edges frame every wall tile like a cottage panel.
            for (float x : {0.0f, size}) {
                // Half of the beam falls outside the tile at either edge. Two wall tiles side by
                // side add their halves of 3 pixels to a beam of 6.
                canvas.fill(Path::rect(x - 3.0f, -1.0f, 6.0f, size + 2.0f), look_.wood.shaded(0.75f));
            }
            break;
        }
        case ChapterLook::Wall::bricks: {
            // The first fill is the mortar colour, which stays visible in the 2.5 pixel joints
            // around the bricks.
            canvas.fillAll([&](Vec2) { return base.shaded(0.62f); });
            const Sketch sketch(canvas, Affine{}, 0.0f);
            for (int row = 0; row < 6; ++row) {
                const float y = 6.0f + 12.0f * static_cast<float>(row);
                for (int k = -1; k <= 3; ++k) {
                    const float x = 24.0f * static_cast<float>(k) + (row % 2 == 0 ? 12.0f : 0.0f);
                    // Adding 4 keeps the sum positive for k = -1. Bricks three apart share a
                    // shade: in row 0, k = -1 gives 3 and k = 2 gives 6, both dark, and they are
                    // the same brick seen from the two edges at x = -12 and x = 60.
                    const Rgba brick = base.shaded(((k + row * 2 + 4) % 3 == 0) ? 0.92f : 1.0f);
                    sketch.plain(Path::roundedRect({x, y}, 21.5f, 9.5f, 2.0f), brick);
                    sketch.plain(Path::rect(x - 9.0f, y - 4.0f, 16.0f, 1.5f), base.shaded(1.15f));
                }
            }
            break;
        }
        case ChapterLook::Wall::logs: {
            canvas.fillAll([&](Vec2) { return base.shaded(0.55f); });
            for (int row = 0; row < 4; ++row) {
                const float y = 9.0f + 18.0f * static_cast<float>(row);
                const Path log = Path::rect(-16.0f, y - 8.0f, size + 32.0f, 16.0f);
                // The gradient runs from light to dark across the log's 16 pixels, which makes it
                // look round. Logs stand 18 apart, so 2 pixels of the dark fill separate them.
                canvas.fill(log, artKit::verticalGradient(y - 8.0f, y + 8.0f, base.shaded(1.12f), base.shaded(0.85f)));
                canvas.fill(Path::polyline({{8.0f + 20.0f * static_cast<float>(row % 2), y},
                                            {30.0f + 20.0f * static_cast<float>(row % 2), y + 1.0f}},
                                           1.0f),
                            base.shaded(0.6f));
            }
            break;
        }
    }
}

void ChapterTilesetPainter::drawWindow(Canvas& canvas) const {
    drawWall(canvas);
    const Sketch sketch(canvas, Affine{}, lineWidth);
    // Plaster houses get frames of the look's wood; brick and log walls take an almost white one,
    // which stands out from them.
    const Rgba frame = look_.wall == ChapterLook::Wall::plaster ? look_.wood : Rgba::hex(0xfafafa);
    sketch.draw(Path::roundedRect({36.0f, 31.0f}, 42.0f, 40.0f, 6.0f), frame);
    const Path glass = Path::roundedRect({36.0f, 31.0f}, 32.0f, 30.0f, 3.0f);
    canvas.fill(glass, artKit::verticalGradient(16.0f, 46.0f, Rgba::hex(0xd7f1ff), Rgba::hex(0x8fcdf2)));
    sketch.clipped(Path::polygon({{22.0f, 30.0f}, {34.0f, 16.0f}, {40.0f, 16.0f}, {22.0f, 38.0f}}), glass,
                   white.withAlpha(0.55f));
    sketch.plain(Path::rect(35.0f, 16.0f, 2.0f, 30.0f), frame);
    sketch.plain(Path::rect(20.0f, 30.0f, 32.0f, 2.0f), frame);
    sketch.draw(Path::roundedRect({36.0f, 55.0f}, 48.0f, 6.0f, 2.0f), frame.shaded(0.9f));
    if (!look_.snowCaps) {
        sketch.draw(Path::roundedRect({36.0f, 63.0f}, 40.0f, 9.0f, 2.0f), look_.wood.shaded(0.85f));
        for (float x : {22.0f, 31.0f, 41.0f, 50.0f}) {
            // The flowers are drawn after the box and overlap its upper edge, which starts at
            // 58.5. The two on the left take the look's flower colour, the two on the right are
            // yellow.
            sketch.draw(Path::circle({x, 57.0f}, 3.2f), x < 35.0f ? look_.flower : Rgba::hex(0xffd54f));
        }
    } else {
        // Snowy looks have snow on the sill where the flower box would be.
        snowCap(sketch, {36.0f, 52.0f}, 44.0f);
    }
}

void ChapterTilesetPainter::drawDoor(Canvas& canvas) const {
    drawWall(canvas);
    const Sketch sketch(canvas, Affine{}, lineWidth);
    Path doorShape = Path::circle({36.0f, 30.0f}, 17.0f);
    // The door runs to y = 80, below the tile, so neither the door nor its frame shows a line
    // along the ground.
    doorShape.add(Path::rect(19.0f, 30.0f, 34.0f, 50.0f));
    sketch.draw(doorShape.dilated(3.0f), look_.wood.shaded(0.7f));
    sketch.draw(doorShape, look_.wood);
    for (float x : {30.0f, 42.0f}) {
        sketch.clipped(Path::rect(x - 0.7f, 10.0f, 1.4f, 70.0f), doorShape, look_.wood.shaded(0.7f));
    }
    sketch.draw(Path::circle({36.0f, 27.0f}, 6.0f), Rgba::hex(0xbfe6ff));
    sketch.draw(Path::circle({46.0f, 50.0f}, 2.8f), Rgba::hex(0xffca28));
}

void ChapterTilesetPainter::drawFence(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, lineWidth);
    const Rgba wood = look_.wood;
    for (float y : {34.0f, 54.0f}) {
        // The rails run past both sides of the tile, so fence tiles placed next to each other form
        // one fence. The post is drawn after them and stands in front.
        const Path rail = Path::rect(-16.0f, y - 4.0f, size + 32.0f, 8.0f);
        sketch.draw(rail, wood.shaded(0.9f));
        sketch.clipped(Path::rect(-16.0f, y - 3.0f, size + 32.0f, 2.0f), rail, wood.shaded(1.15f));
    }
    const Path post = Path::polygon({{29.0f, 80.0f}, {29.0f, 20.0f}, {36.0f, 11.0f}, {43.0f, 20.0f}, {43.0f, 80.0f}});
    sketch.draw(post, wood);
    sketch.clipped(Path::rect(30.5f, 10.0f, 3.0f, 70.0f), post, wood.shaded(1.18f));
    for (float y : {34.0f, 54.0f}) {
        sketch.plain(Path::circle({36.0f, y}, 1.5f), Rgba::hex(0x4e4e4e));
    }
    if (look_.snowCaps) {
        snowCap(sketch, {36.0f, 13.0f}, 15.0f);
        // This strip starts 2.5 pixels above the upper rail and overlaps its top edge. It also
        // runs past the sides, so the snow continues along the fence.
        const Path snowLine = Path::rect(-16.0f, 27.5f, size + 32.0f, 3.5f);
        sketch.plain(snowLine, snowWhite);
    }
}

void ChapterTilesetPainter::drawSign(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, lineWidth);
    sketch.draw(Path::rect(32.0f, 30.0f, 8.0f, 44.0f), look_.wood.shaded(0.85f));
    const Path board = Path::polygon({{8.0f, 10.0f}, {50.0f, 10.0f}, {66.0f, 25.0f}, {50.0f, 40.0f}, {8.0f, 40.0f}});
    sketch.draw(board, look_.wood);
    sketch.clipped(Path::rect(0.0f, 10.0f, size, 4.0f), board, look_.wood.shaded(1.18f));
    // Shaft and head overlap from x = 36 to 38 and form one path, so no outline separates them.
    Path arrow = Path::rect(16.0f, 22.0f, 22.0f, 6.0f);
    arrow.add(Path::polygon({{36.0f, 15.0f}, {50.0f, 25.0f}, {36.0f, 35.0f}}));
    sketch.draw(arrow, Rgba::hex(0xfff3c4));
    for (const Vec2 p : {Vec2{12.0f, 14.0f}, Vec2{12.0f, 36.0f}}) {
        sketch.plain(Path::circle(p, 1.4f), Rgba::hex(0x4e4e4e));
    }
    if (look_.snowCaps) {
        // The cap spans 10 to 50, the flat part of the board's upper edge, and stops where the
        // point begins to slope down.
        snowCap(sketch, {30.0f, 9.0f}, 40.0f);
    }
}

void ChapterTilesetPainter::drawBorderWall(Canvas& canvas) const {
    const Sketch sketch(canvas, Affine{}, 1.3f);
    const Path column = Path::rect(3.0f, -16.0f, size - 6.0f, size + 32.0f);
    sketch.draw(column, look_.stone.shaded(0.6f));
    // Four courses of 18 pixels, alternately two and three stones, so columns stack seamlessly.
    for (int row = -1; row <= 4; ++row) {
        // Rows 0 to 3 fill the tile with centres at 9, 27, 45 and 63. Stones are 15 high in
        // courses of 18, so 1.5 pixels remain at the top and bottom, and two stacked tiles get the
        // same 3 pixel joint as any other course.
        const float y = 9.0f + 18.0f * static_cast<float>(row);
        const bool even = ((row % 2) + 2) % 2 == 0;
        const std::vector<std::pair<float, float>> spans =
            even ? std::vector<std::pair<float, float>>{{3.0f, 36.0f}, {36.0f, 69.0f}}
                 : std::vector<std::pair<float, float>>{{3.0f, 20.0f}, {20.0f, 52.0f}, {52.0f, 69.0f}};
        int k = 0;
        for (const auto& [a, b] : spans) {
            // Adding 8 keeps the sum positive for row -1. The shade shifts by one stone from
            // course to course, so the darker ones don't line up.
            const Rgba colour = look_.stone.shaded(((row + k + 8) % 3 == 0) ? 0.9f : 1.02f);
            // Spans touch each other, and taking 3 off the width makes the joints: the span 3 to
            // 36 becomes a stone 30 wide centred on 19.5.
            const Path block = Path::roundedRect({(a + b) * 0.5f, y}, b - a - 3.0f, 15.0f, 4.0f);
            sketch.clipped(block, column, colour);
            sketch.clipped(Path::roundedRect({(a + b) * 0.5f - 1.0f, y - 4.5f}, b - a - 10.0f, 3.0f, 1.5f), column,
                           white.withAlpha(0.35f));
            ++k;
        }
    }
}

}  // namespace assetgen
