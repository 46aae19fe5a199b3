/*
 * Draws the main menu's pictures: the wide landscape, title ribbon, buttons, panels, faces, form
 * controls, keyboard guide, diploma and seal. The public functions make their own canvas, paint it
 * back to front with the helpers at the top and return it by value, so they can be called in any
 * order; half is the exception in that it cuts a panorama it is given. Two shapes of code recur:
 * disc and framedPanel supply the base for several buttons and panels, and thin rims or inner
 * shadows are made by subtracting one mask from another. Sizes and positions are plain pixels tied
 * to each canvas, so a changed size means moving what is drawn on it too.
 */
#include "menu_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "random.h"
#include "sketch.h"

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
const Rgba white = Rgba::hex(0xffffff);
const Rgba ink = Rgba::hex(0x3d2c1e);

// Blends by height and holds the end colours outside y0 to y1: from 0 to 470, y = 235 is an even
// mix. y0 and y1 must differ, because their difference is the divisor. The values are captured by
// copy, so the paint may outlive the call.
Paint verticalGradient(float y0, float y1, Rgba top, Rgba bottom) {
    return [=](Vec2 p) { return Rgba::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// The same by distance from a centre; from radius outwards the outer colour holds. radius must not
// be 0.
Paint radialGradient(Vec2 centre, float radius, Rgba inner, Rgba outer) {
    return [=](Vec2 p) { return Rgba::mix(inner, outer, std::clamp((p - centre).length() / radius, 0.0f, 1.0f)); };
}

// A blurred dark copy of the shape, slightly lower: lifts a control off the screen.
void dropShadow(Canvas& canvas, const Path& shape, float drop, int blur, float opacity) {
    // The shadow gets its own canvas so that the blur cannot soften what is already painted.
    // Callers have to ask for the shadow before they fill the shape, or it would darken the shape
    // itself.
    Canvas shadow(canvas.width(), canvas.height());
    shadow.fill(shape.transformed(Affine::translation({0.0f, drop})), Rgba::hex(0x000000, opacity));
    shadow.blur(blur);
    canvas.composite(shadow);
}

Path ring(Vec2 centre, float radius, float width, int steps = 96) {
    Path::Contour points;
    // Runs to steps inclusive: the last point falls on the first again, which closes the stroked
    // line. steps must not be 0.
    for (int i = 0; i <= steps; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / static_cast<float>(steps);
        points.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return Path::polyline(points, width);
}

// A five-pointed star, point up.
Path star(Vec2 centre, float outer, float inner) {
    Path::Contour points;
    // Ten points 36 degrees apart, starting at -90 degrees, which is up. Even ones use the outer
    // radius and odd ones the inner.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? inner : outer;
        const float a = -pi / 2.0f + static_cast<float>(i) * pi / 5.0f;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return Path::polygon(points);
}

// A ridge line across the whole width as a filled shape down to the bottom: a sum of slow waves.
Path ridge(float width, float height, float base, const std::vector<std::pair<float, float>>& waves, float phase) {
    Path::Contour points;
    // Starts 8 pixels outside the picture and aims as far beyond the other side, so the ends of
    // the shape stay out of sight.
    for (float x = -8.0f; x <= width + 8.0f; x += 6.0f) {
        float y = base;
        // A wave is an amplitude and a length in pixels. phase is multiplied by the length, so the
        // waves shift by different amounts and do not all start together at x = 0. ridgeAt repeats
        // this sum, so change both together.
        for (const auto& [amplitude, length] : waves)
            y += amplitude * std::sin(x / length * 2.0f * pi + phase * length);
        points.push_back({x, y});
    }
    // Two corners below the picture close the line into a filled hill.
    points.push_back({width + 8.0f, height + 8.0f});
    points.push_back({-8.0f, height + 8.0f});
    return Path::polygon(points);
}

// Height of the line that ridge draws for the same base, waves and phase. Pass exactly the values
// used for the fill, or things placed with it will float above the hill or sink into it.
float ridgeAt(float x, float base, const std::vector<std::pair<float, float>>& waves, float phase) {
    float y = base;
    for (const auto& [amplitude, length] : waves) y += amplitude * std::sin(x / length * 2.0f * pi + phase * length);
    return y;
}

void cloud(Canvas& canvas, Vec2 at, float size, float opacity) {
    // The puffs are painted together on a canvas of their own and faded once as a whole. Fading
    // them one by one would show darker or lighter patches where they overlap.
    Canvas puff(canvas.width(), canvas.height());
    // Everything is measured in size: the flat base reaches 1.25 sizes to both sides, and three
    // circles form the bumps on top.
    Path body = Path::ellipse(at, size * 1.25f, size * 0.42f);
    body.add(Path::circle(at + Vec2{-size * 0.45f, -size * 0.22f}, size * 0.42f));
    body.add(Path::circle(at + Vec2{size * 0.12f, -size * 0.42f}, size * 0.55f));
    body.add(Path::circle(at + Vec2{size * 0.65f, -size * 0.16f}, size * 0.4f));
    puff.fill(body, verticalGradient(at.y - size, at.y + size * 0.4f, Rgba::hex(0xffffff), Rgba::hex(0xe3eef7)));
    canvas.composite(puff, opacity);
}

// foot is the point on the ground, and the tree grows up from it by nearly the whole height. The
// trunk takes the lower half, and the leaves drawn after it hide its upper end.
void tree(const Sketch& sketch, Vec2 foot, float height, Rgba crown) {
    const float w = height * 0.12f;
    sketch.draw(Path::roundedRect(foot + Vec2{0.0f, -height * 0.25f}, w, height * 0.5f, w * 0.3f), Rgba::hex(0x8a5a32));
    std::vector<Sketch::Piece> leaves;
    leaves.push_back({Path::circle(foot + Vec2{0.0f, -height * 0.68f}, height * 0.3f), crown});
    leaves.push_back({Path::circle(foot + Vec2{-height * 0.2f, -height * 0.52f}, height * 0.22f), crown});
    leaves.push_back({Path::circle(foot + Vec2{height * 0.2f, -height * 0.54f}, height * 0.22f), crown});
    sketch.drawGroup(leaves);
    sketch.plain(Path::circle(foot + Vec2{-height * 0.08f, -height * 0.78f}, height * 0.09f), white.withAlpha(0.25f));
}

// foot is the middle of the bottom edge. For size 60 the wall is 42 high and the roof peaks 42 +
// 33 = 75 above the foot. The roof starts 2 pixels below the wall's top, which leaves no gap
// between them, and overhangs it at the sides.
void house(const Sketch& sketch, Vec2 foot, float size, Rgba wall, Rgba roof) {
    const float w = size, h = size * 0.7f;
    sketch.draw(Path::rect(foot.x - w / 2.0f, foot.y - h, w, h), wall);
    sketch.draw(Path::polygon({{foot.x - w * 0.62f, foot.y - h + 2.0f},
                               {foot.x, foot.y - h - size * 0.55f},
                               {foot.x + w * 0.62f, foot.y - h + 2.0f}}),
                roof);
    sketch.draw(Path::rect(foot.x - w * 0.12f, foot.y - h * 0.55f, w * 0.24f, h * 0.55f), Rgba::hex(0x9c6b3f));
    sketch.draw(Path::rect(foot.x + w * 0.2f, foot.y - h * 0.78f, w * 0.2f, w * 0.2f), Rgba::hex(0xbfe6ff));
    sketch.draw(Path::rect(foot.x - w * 0.4f, foot.y - h * 0.78f, w * 0.2f, w * 0.2f), Rgba::hex(0xbfe6ff));
}

void flower(const Sketch& sketch, Vec2 at, float r, Rgba petal) {
    std::vector<Sketch::Piece> petals;
    // Five petals 72 degrees apart, centred at distance r with radius 0.75 r, so a flower reaches
    // 1.75 r from its middle. The yellow centre goes over the point where they meet.
    for (int i = 0; i < 5; ++i) {
        const float a = static_cast<float>(i) * 2.0f * pi / 5.0f;
        petals.push_back({Path::circle(at + Vec2{std::cos(a), std::sin(a)} * r, r * 0.75f), petal});
    }
    sketch.drawGroup(petals);
    sketch.plain(Path::circle(at, r * 0.6f), Rgba::hex(0xffd23f));
}

// An open book lying on the grass: the road is one of knowledge.
void book(const Sketch& sketch, Vec2 at, float size, Rgba cover) {
    // w is half the width: the open book is 2 * size across, with its spine at at.x.
    const float w = size, h = size * 0.45f;
    sketch.draw(Path::polygon({{at.x - w, at.y},
                               {at.x, at.y + h * 0.25f},
                               {at.x + w, at.y},
                               {at.x + w, at.y - h},
                               {at.x, at.y - h * 0.75f},
                               {at.x - w, at.y - h}}),
                cover);
    // The pages are narrower than the cover, 0.92 of it, and rise above it by a tenth of h at the
    // outer corners, so the cover shows as an edge below and at the sides.
    sketch.draw(Path::polygon({{at.x - w * 0.92f, at.y - h * 0.12f},
                               {at.x, at.y + h * 0.1f},
                               {at.x, at.y - h * 0.85f},
                               {at.x - w * 0.92f, at.y - h * 1.1f}}),
                Rgba::hex(0xfffdf4));
    sketch.draw(Path::polygon({{at.x + w * 0.92f, at.y - h * 0.12f},
                               {at.x, at.y + h * 0.1f},
                               {at.x, at.y - h * 0.85f},
                               {at.x + w * 0.92f, at.y - h * 1.1f}}),
                Rgba::hex(0xfffdf4));
    // Lines of print at 0.8, 0.55 and 0.3 of h above the bottom, on both pages.
    for (int line = 1; line <= 3; ++line) {
        const float y = at.y - h * 1.05f + static_cast<float>(line) * h * 0.25f;
        sketch.plain(Path::rect(at.x - w * 0.75f, y, w * 0.6f, 2.0f), Rgba::hex(0x9aa6b2));
        sketch.plain(Path::rect(at.x + w * 0.15f, y, w * 0.6f, 2.0f), Rgba::hex(0x9aa6b2));
    }
}

// The glossy disc every round button is made of.
Canvas disc(int size, Rgba colour) {
    Canvas canvas(size, size);
    const float c = static_cast<float>(size) / 2.0f;
    // Leaves 8 pixels of room for the shadow at the sides. The centre is raised by 2, so anything
    // laid on the disc has to be centred at y = size / 2 - 2, for instance 73 on a disc of 150.
    const float r = c - 8.0f;
    const Path outer = Path::circle({c, c - 2.0f}, r);
    dropShadow(canvas, outer, 4.0f, 3, 0.35f);
    canvas.fill(outer, white);
    // Six pixels smaller than the white disc, which leaves a white rim of that width.
    const Path face = Path::circle({c, c - 2.0f}, r - 6.0f);
    canvas.fill(face, verticalGradient(c - r, c + r, colour.shaded(1.18f), colour.shaded(0.82f)));
    // The gloss is a flat ellipse in the upper half, cut with the face's mask so that it cannot
    // spill onto the white rim.
    const Mask gloss =
        canvas.maskOf(Path::ellipse({c, c - r * 0.45f}, r * 0.7f, r * 0.38f)).intersected(canvas.maskOf(face));
    canvas.fill(gloss, white.withAlpha(0.28f));
    return canvas;
}

// One closed outline, from the left side of the collar down the sleeve, round the hem and back up
// the right. The points are mirrored about c.x, so a change on one side needs its twin on the
// other. k scales all the offsets.
void shirtIcon(const Sketch& s, Vec2 c, float k, Rgba colour) {
    s.plain(Path::polygon({{c.x - 14 * k, c.y - 24 * k},
                           {c.x - 34 * k, c.y - 14 * k},
                           {c.x - 42 * k, c.y + 2 * k},
                           {c.x - 28 * k, c.y + 8 * k},
                           {c.x - 24 * k, c.y},
                           {c.x - 24 * k, c.y + 30 * k},
                           {c.x + 24 * k, c.y + 30 * k},
                           {c.x + 24 * k, c.y},
                           {c.x + 28 * k, c.y + 8 * k},
                           {c.x + 42 * k, c.y + 2 * k},
                           {c.x + 34 * k, c.y - 14 * k},
                           {c.x + 14 * k, c.y - 24 * k},
                           {c.x + 7 * k, c.y - 16 * k},
                           {c.x - 7 * k, c.y - 16 * k}}),
            colour);
}

// Paints the symbol for one button around c. The offsets are made for a button of 150 pixels at k
// = 1, and k shrinks or enlarges them all.
void icon(Canvas& canvas, MenuPainter::Icon kind, Vec2 c, float k) {
    const Sketch s(canvas, Affine{}, 0.0f);
    switch (kind) {
        case MenuPainter::Icon::style:
            shirtIcon(s, c, k, white);
            // The same pink as iconColour gives the style button, so the star looks like a hole
            // through the shirt.
            s.plain(star(c + Vec2{0.0f, 8.0f * k}, 11.0f * k, 5.0f * k), Rgba::hex(0xff6fa8));
            break;
        case MenuPainter::Icon::login: {
            s.plain(Path::circle(c + Vec2{0.0f, -14.0f * k}, 15.0f * k), white);
            // The ellipse runs from 4 to 48 below c, and the rectangle's mask cuts it off at 30,
            // which gives the shoulders a straight lower edge.
            Path shoulders = Path::ellipse(c + Vec2{0.0f, 26.0f * k}, 30.0f * k, 22.0f * k);
            canvas.fill(
                canvas.maskOf(shoulders).intersected(canvas.maskOf(Path::rect(c.x - 40 * k, c.y, 80 * k, 30 * k))),
                white);
            break;
        }
        case MenuPainter::Icon::board: {
            s.plain(Path::polygon({{c.x - 24 * k, c.y - 28 * k},
                                   {c.x + 24 * k, c.y - 28 * k},
                                   {c.x + 18 * k, c.y + 2 * k},
                                   {c.x + 6 * k, c.y + 10 * k},
                                   {c.x - 6 * k, c.y + 10 * k},
                                   {c.x - 18 * k, c.y + 2 * k}}),
                    white);
            // The handles are rings centred near the cup's upper corners; their inner halves merge
            // with the cup because both are white.
            s.plain(ring(c + Vec2{-24.0f * k, -14.0f * k}, 10.0f * k, 5.0f * k), white);
            s.plain(ring(c + Vec2{24.0f * k, -14.0f * k}, 10.0f * k, 5.0f * k), white);
            s.plain(Path::rect(c.x - 5 * k, c.y + 8 * k, 10 * k, 12 * k), white);
            s.plain(Path::roundedRect(c + Vec2{0.0f, 24.0f * k}, 36.0f * k, 9.0f * k, 3.0f * k), white);
            s.plain(star(c + Vec2{0.0f, -12.0f * k}, 9.0f * k, 4.0f * k), Rgba::hex(0xffb400));
            break;
        }
        case MenuPainter::Icon::levels: {
            s.plain(Path::capsule(c + Vec2{-18.0f * k, -30.0f * k}, c + Vec2{-18.0f * k, 32.0f * k}, 4.0f * k), white);
            Path::Contour flag;
            // Upper edge from left to right, then the lower edge back again. Both use the same
            // wave, so the cloth keeps a height of 30 while it ripples.
            for (int i = 0; i <= 12; ++i) {
                const float t = static_cast<float>(i) / 12.0f;
                flag.push_back({c.x - 16 * k + t * 44 * k, c.y - 28 * k + 4 * k * std::sin(t * 2 * pi)});
            }
            for (int i = 12; i >= 0; --i) {
                const float t = static_cast<float>(i) / 12.0f;
                flag.push_back({c.x - 16 * k + t * 44 * k, c.y + 2 * k + 4 * k * std::sin(t * 2 * pi)});
            }
            s.plain(Path::polygon(flag), white);
            s.plain(star(c + Vec2{6.0f * k, -13.0f * k}, 9.0f * k, 4.0f * k), Rgba::hex(0x43c463));
            break;
        }
        case MenuPainter::Icon::certificate: {
            s.plain(Path::roundedRect(c + Vec2{-4.0f * k, -4.0f * k}, 52.0f * k, 60.0f * k, 5.0f * k), white);
            // Three lines of writing in the certificate button's own violet, as given by
            // iconColour.
            for (int line = 0; line < 3; ++line)
                s.plain(Path::rect(c.x - 22 * k, c.y - 22 * k + static_cast<float>(line) * 11 * k, 36 * k, 4 * k),
                        Rgba::hex(0x9b6bff, 0.8f));
            // The ribbon precedes the gold disc, which then covers its upper end.
            s.plain(Path::polygon({{c.x + 10 * k, c.y + 16 * k},
                                   {c.x + 4 * k, c.y + 38 * k},
                                   {c.x + 13 * k, c.y + 32 * k},
                                   {c.x + 19 * k, c.y + 40 * k},
                                   {c.x + 22 * k, c.y + 18 * k}}),
                    Rgba::hex(0xe63946));
            s.plain(Path::circle(c + Vec2{16.0f * k, 14.0f * k}, 13.0f * k), Rgba::hex(0xffc93c));
            s.plain(star(c + Vec2{16.0f * k, 14.0f * k}, 8.0f * k, 3.6f * k), white);
            break;
        }
        // The letter i with serifs: dot, stem, a short stroke at the upper left and a foot.
        case MenuPainter::Icon::info:
            s.plain(Path::circle(c + Vec2{0.0f, -24.0f * k}, 8.0f * k), white);
            s.plain(Path::roundedRect(c + Vec2{0.0f, 10.0f * k}, 15.0f * k, 40.0f * k, 6.0f * k), white);
            s.plain(Path::roundedRect(c + Vec2{-4.0f * k, -7.0f * k}, 20.0f * k, 7.0f * k, 3.0f * k), white);
            s.plain(Path::roundedRect(c + Vec2{0.0f, 29.0f * k}, 28.0f * k, 7.0f * k, 3.0f * k), white);
            break;
    }
}

Rgba iconColour(MenuPainter::Icon kind) {
    switch (kind) {
        case MenuPainter::Icon::style:
            return Rgba::hex(0xff6fa8);
        case MenuPainter::Icon::login:
            return Rgba::hex(0x3f9bff);
        case MenuPainter::Icon::board:
            return Rgba::hex(0xffb000);
        case MenuPainter::Icon::levels:
            return Rgba::hex(0x3fbf5f);
        case MenuPainter::Icon::certificate:
            return Rgba::hex(0x9b6bff);
        case MenuPainter::Icon::info:
            return Rgba::hex(0x19b3c6);
    }
    // Reached just for a value outside the cases above.
    return white;
}

// Wood around paper: the frame of every panel, any size.
Canvas framedPanel(int width, int height, float radius, float frame) {
    Canvas canvas(width, height);
    // The panel is 18 lower than the canvas and raised by 3, so 6 pixels stay free above and 12
    // below, where the shadow falls. At the sides it is 8 each.
    const Vec2 c{static_cast<float>(width) / 2.0f, static_cast<float>(height) / 2.0f - 3.0f};
    const float w = static_cast<float>(width) - 16.0f, h = static_cast<float>(height) - 18.0f;
    const Path outer = Path::roundedRect(c, w, h, radius);
    dropShadow(canvas, outer, 6.0f, 5, 0.35f);
    canvas.fill(outer, Rgba::hex(0x6e3f1c));
    // Three pixels in from the outer shape on all sides, which leaves the dark brown showing as an
    // edge.
    const Path wood = Path::roundedRect(c, w - 6.0f, h - 6.0f, radius - 3.0f);
    canvas.fill(wood, verticalGradient(c.y - h / 2, c.y + h / 2, Rgba::hex(0xd08a45), Rgba::hex(0xa3622c)));
    // Grain along the frame, kept to the wood.
    Canvas grain(width, height);
    // The seed comes from the size, so panels of different sizes get different grain: 1040 x 640
    // gives 32880.
    Random random(static_cast<std::uint64_t>(width * 31 + height));
    // One grain line for every 6 pixels of height: a panel of 640 gets 106, at random heights
    // across the whole canvas. The clip below removes those off the frame.
    for (int i = 0; i < height / 6; ++i) {
        const float y = random.uniform(0.0f, static_cast<float>(height));
        Path::Contour line;
        for (float x = 0.0f; x <= static_cast<float>(width); x += 8.0f)
            line.push_back({x, y + 2.0f * std::sin(x * 0.02f + static_cast<float>(i))});
        grain.fill(Path::polyline(line, 1.2f), Rgba::hex(0x7a4420, 0.35f));
    }
    // The corner shrinks with the border, 44 - 30 = 14 for the large panel, but not below 8, so a
    // border wider than the radius still leaves rounded paper.
    const Path paper = Path::roundedRect(c, w - 2.0f * frame, h - 2.0f * frame, std::max(radius - frame, 8.0f));
    // Wood minus paper is just the frame. The clip has to come before the composite, while the
    // grain is still alone on its canvas.
    grain.clipTo(canvas.maskOf(wood).subtracted(canvas.maskOf(paper)));
    canvas.composite(grain);
    // Light on the frame's upper rim.
    canvas.fill(canvas.maskOf(wood).subtracted(canvas.maskOf(wood.transformed(Affine::translation({0.0f, 3.0f})))),
                Rgba::hex(0xffe0b0, 0.6f));
    // Laid before the paper, so 2 pixels of it remain as a dark line around the sheet.
    canvas.fill(paper.dilated(2.0f), Rgba::hex(0x6e3f1c));
    canvas.fill(paper, verticalGradient(c.y - h / 2, c.y + h / 2, Rgba::hex(0xfffbef), Rgba::hex(0xfbf0d6)));
    // A soft inner shadow under the frame's upper edge.
    Canvas rim(width, height);
    // The paper minus itself moved down by 6 is a thin strip along its upper edge. The blur then
    // spreads the strip in all directions, and the second clip takes away what ran onto the frame.
    rim.fill(canvas.maskOf(paper).subtracted(canvas.maskOf(paper.transformed(Affine::translation({0.0f, 6.0f})))),
             Rgba::hex(0x6e3f1c, 0.35f));
    rim.blur(3);
    rim.clipTo(canvas.maskOf(paper));
    canvas.composite(rim);
    // Four brass nails.
    const float nx = w / 2.0f - frame / 2.0f, ny = h / 2.0f - frame / 2.0f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // Half a border width in from the edges on both axes, which puts the nail in the
            // middle of the frame's corner.
            const Vec2 at = c + Vec2{sx * nx, sy * ny};
            canvas.fill(Path::circle(at, frame * 0.2f), Rgba::hex(0x8c6a1d));
            canvas.fill(Path::circle(at + Vec2{-1.0f, -1.0f}, frame * 0.14f), Rgba::hex(0xf2d061));
        }
    return canvas;
}

// A key cap of a keyboard, seen slightly from above.
void keyCap(Canvas& canvas, Vec2 c, float w, float h) {
    // The base lies 4 pixels below the cap, and that strip reads as the front of the key. c is the
    // centre of the cap, not of the whole key.
    const Path base = Path::roundedRect(c + Vec2{0.0f, 4.0f}, w, h, 12.0f);
    dropShadow(canvas, base, 3.0f, 2, 0.3f);
    canvas.fill(base, Rgba::hex(0x9aa4ae));
    canvas.fill(Path::roundedRect(c, w, h, 12.0f), Rgba::hex(0xc9d1d9));
    // The bright top is smaller and sits 2 pixels higher, so the grey margin is wider below than
    // above. Key symbols are raised by the same 2.
    canvas.fill(Path::roundedRect(c + Vec2{0.0f, -2.0f}, w - 14.0f, h - 16.0f, 9.0f),
                verticalGradient(c.y - h / 2, c.y + h / 2, Rgba::hex(0xffffff), Rgba::hex(0xe6ebf0)));
}

void keyArrow(Canvas& canvas, Vec2 c, float angle) {
    // The arrow is built pointing right and turned about c by the transform. With y down, pi / 2
    // points it down and -pi / 2 up.
    const Sketch s(canvas, Affine::rotation(angle, c), 0.0f);
    Path arrow = Path::capsule(c + Vec2{-14.0f, 0.0f}, c + Vec2{6.0f, 0.0f}, 5.0f);
    arrow.add(Path::polygon({c + Vec2{2.0f, -14.0f}, c + Vec2{18.0f, 0.0f}, c + Vec2{2.0f, 14.0f}}));
    s.plain(arrow, Rgba::hex(0x37474f));
}

}  // namespace

// Built once and returned by reference. A new Icon needs its place in this list as well as a case
// in iconName, iconColour and icon.
const std::vector<MenuPainter::Icon>& MenuPainter::icons() {
    static const std::vector<Icon> all{Icon::style,  Icon::login,       Icon::board,
                                       Icon::levels, Icon::certificate, Icon::info};
    return all;
}

// Short lower-case name per icon; a value outside the cases falls through to "icon".
std::string MenuPainter::iconName(Icon icon) {
    switch (icon) {
        case Icon::style:
            return "style";
        case Icon::login:
            return "login";
        case Icon::board:
            return "board";
        case Icon::levels:
            return "levels";
        case Icon::certificate:
            return "certificate";
        case Icon::info:
            return "info";
    }
    return "icon";
}

// Paints from far to near: sky, sun, clouds, snowy mountains, middle hills with trees and houses,
// the near hill, the road, then flowers and books. Each hill hides the foot of what lies behind
// it, so the steps cannot change places.
Canvas MenuPainter::panorama() {
    constexpr float W = panoramaWidth, H = panoramaHeight;
    Canvas canvas(panoramaWidth, panoramaHeight);
    canvas.fillAll(verticalGradient(0.0f, 470.0f, Rgba::hex(0x6ec3f0), Rgba::hex(0xdff4fc)));
    // The sun, with a soft halo of rings rather than a blur over the whole picture.
    const Vec2 sun{700.0f, 130.0f};
    // Radii from 202 down to 92, all faint. The circles overlap, so the light builds up: the
    // outermost ring lies under one layer, and the sky next to the sun under all six.
    for (int i = 6; i >= 1; --i)
        canvas.fill(Path::circle(sun, 70.0f + static_cast<float>(i) * 22.0f), Rgba::hex(0xfff6c8, 0.08f));
    canvas.fill(Path::circle(sun, 70.0f), radialGradient(sun, 70.0f, Rgba::hex(0xfff9d6), Rgba::hex(0xffd94a)));

    // The scenery takes its numbers from this one generator in turn, so adding or dropping a
    // single draw moves everything placed after it.
    Random random(7301);
    for (int i = 0; i < 16; ++i) {
        // Values in braces are evaluated from left to right, so x is drawn before y.
        const Vec2 at{random.uniform(0.0f, W), random.uniform(70.0f, 300.0f)};
        cloud(canvas, at, random.uniform(50.0f, 95.0f), random.uniform(0.75f, 0.95f));
    }

    // Pairs of amplitude and wave length. The far range may swing up to 40 + 22 + 9 = 71 pixels
    // around its base; the nearer hills have longer, lower waves and look gentler.
    const std::vector<std::pair<float, float>> far{{40.0f, 900.0f}, {22.0f, 370.0f}, {9.0f, 150.0f}};
    const std::vector<std::pair<float, float>> mid{{26.0f, 1100.0f}, {14.0f, 430.0f}};
    const std::vector<std::pair<float, float>> near{{18.0f, 1300.0f}, {8.0f, 520.0f}};
    canvas.fill(ridge(W, H, 380.0f, far, 0.3f),
                verticalGradient(300.0f, 520.0f, Rgba::hex(0x9bb8d8), Rgba::hex(0xbcd3e6)));
    // Snow on the far tops.
    {
        Canvas snow(panoramaWidth, panoramaHeight);
        // The same base, waves and phase as the mountain fill above, so the snow's upper edge
        // matches the ridge exactly.
        snow.fill(ridge(W, H, 380.0f, far, 0.3f), Rgba::hex(0xffffff, 0.85f));
        // Down to a ragged line, not a level cut: snow lies deeper in the gullies.
        Path::Contour above{{-8.0f, -8.0f}, {W + 8.0f, -8.0f}};
        // Walks back from right to left to close the area above the snow line. That line wavers by
        // at most 11 pixels around y = 346.
        for (float x = W + 8.0f; x >= -8.0f; x -= 6.0f)
            above.push_back({x, 346.0f + 7.0f * std::sin(x / 37.0f) + 4.0f * std::sin(x / 13.0f)});
        // Clipped while still on its own canvas; the mountains underneath are not touched.
        snow.clipTo(canvas.maskOf(Path::polygon(above)));
        canvas.composite(snow);
    }
    canvas.fill(ridge(W, H, 470.0f, mid, 1.7f),
                verticalGradient(420.0f, 600.0f, Rgba::hex(0x9bd46e), Rgba::hex(0x74b84f)));

    const Sketch sketch(canvas, Affine{}, 2.0f, 0.65f);
    // Trees and houses along the middle hills.
    const Rgba crowns[] = {Rgba::hex(0x4caf50), Rgba::hex(0x66bb45), Rgba::hex(0x2e9d5b), Rgba::hex(0x8bc34a)};
    const Rgba roofs[] = {Rgba::hex(0xe4572e), Rgba::hex(0x3f88c5), Rgba::hex(0xf4a259), Rgba::hex(0x9b5de5)};
    // The gap to the next one is drawn anew each time, so the number of trees and houses depends
    // on the draws.
    for (float x = 60.0f; x < W; x += random.uniform(120.0f, 260.0f)) {
        // The foot is set 10 pixels below the ridge line, into the hill, so that no corner of a
        // house hangs in the air where the ground slopes away.
        const Vec2 foot{x, ridgeAt(x, 470.0f, mid, 1.7f) + 10.0f};
        if (random.uniform(0.0f, 1.0f) < 0.22f) {
            // About one in five is a house. The cast drops the fraction, and the limit of 3.99
            // keeps the roof index, like the crown index below, within 0 to 3.
            house(sketch, foot, random.uniform(60.0f, 80.0f), Rgba::hex(0xfff1d6),
                  roofs[static_cast<int>(random.uniform(0.0f, 3.99f))]);
        } else {
            tree(sketch, foot, random.uniform(90.0f, 140.0f), crowns[static_cast<int>(random.uniform(0.0f, 3.99f))]);
        }
    }
    canvas.fill(ridge(W, H, 585.0f, near, 0.9f),
                verticalGradient(540.0f, 720.0f, Rgba::hex(0x7fcf52), Rgba::hex(0x4f9f35)));

    // The road of knowledge winding along the near hill, with its edge stones.
    Path::Contour road;
    // The road's middle follows the near ridge 62 pixels below it and swings 20 more to either
    // side. The flowers and the books work out the same formula again, so all three must change
    // together.
    for (float x = -20.0f; x <= W + 20.0f; x += 10.0f)
        road.push_back({x, ridgeAt(x, 585.0f, near, 0.9f) + 62.0f + 20.0f * std::sin(x / 520.0f * 2.0f * pi)});
    // A stroke of 62 with one of 52 on top leaves a darker border of 5 pixels along both sides.
    canvas.fill(Path::polyline(road, 62.0f), Rgba::hex(0xc99b5e));
    canvas.fill(Path::polyline(road, 52.0f),
                verticalGradient(560.0f, 720.0f, Rgba::hex(0xf6dfa8), Rgba::hex(0xe9c784)));
    // The points are 10 pixels apart: a dash starts every 50 pixels and is 20 long. std::min keeps
    // the last dash from reading past the end of the road.
    for (std::size_t i = 0; i < road.size(); i += 5) {
        Path::Contour dash{road[i] + Vec2{0.0f, 2.0f}, road[std::min(i + 2, road.size() - 1)] + Vec2{0.0f, 2.0f}};
        canvas.fill(Path::polyline(dash, 5.0f), Rgba::hex(0xffffff, 0.7f));
    }
    // Flowers and books in the grass beside it.
    const Rgba petals[] = {Rgba::hex(0xff7eb6), Rgba::hex(0xffffff), Rgba::hex(0xffd23f), Rgba::hex(0xb388ff)};
    for (int i = 0; i < 140; ++i) {
        const float x = random.uniform(0.0f, W);
        // Flowers begin 12 pixels below the ridge line, so they do not stick out into the sky.
        const float top = ridgeAt(x, 585.0f, near, 0.9f) + 12.0f;
        float y = random.uniform(top, H - 6.0f);
        const float roadY = ridgeAt(x, 585.0f, near, 0.9f) + 62.0f + 20.0f * std::sin(x / 520.0f * 2.0f * pi);
        // A flower too near the road is moved to 48 pixels from its middle, on the side where it
        // already was. Half the road is 31 and the largest flower reaches 7 * 1.75 = 12.25,
        // together 43.25, so 48 clears the edge.
        if (std::abs(y - roadY) < 42.0f) y = roadY + (y < roadY ? -48.0f : 48.0f);
        flower(sketch, {x, y}, random.uniform(4.0f, 7.0f), petals[i % 4]);
    }
    const Rgba covers[] = {Rgba::hex(0xe63946), Rgba::hex(0x3f88c5), Rgba::hex(0x2a9d8f), Rgba::hex(0xf4a259)};
    for (int i = 0; i < 9; ++i) {
        // Evenly spaced by 460 with a shift of up to 60 either way, so neighbours stay at least
        // 340 apart.
        const float x = 240.0f + static_cast<float>(i) * 460.0f + random.uniform(-60.0f, 60.0f);
        const float roadY = ridgeAt(x, 585.0f, near, 0.9f) + 62.0f + 20.0f * std::sin(x / 520.0f * 2.0f * pi);
        // Books alternate between the two sides. The lower ones sit further off, 66 against 50,
        // because a book extends upwards from its position, towards the road.
        book(sketch, {x, roadY + (i % 2 ? -50.0f : 66.0f)}, 30.0f, covers[i % 4]);
    }
    return canvas;
}

// which is 0 for the left half and 1 for the right: the source is shifted left by that many piece
// widths. The width should be even, as the integer division would drop the last column of an odd
// one.
Canvas MenuPainter::half(const Canvas& panorama, int which) {
    Canvas piece(panorama.width() / 2, panorama.height());
    piece.blit(panorama, -which * piece.width(), 0);
    return piece;
}

Canvas MenuPainter::title() {
    Canvas canvas(820, 210);
    const Sketch sketch(canvas, Affine{}, 4.0f, 0.6f);
    const Rgba ribbon = Rgba::hex(0xff8c2e);
    // The folded tails behind the band.
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = 410.0f + side * 300.0f, x1 = 410.0f + side * 400.0f;
        // A swallow-tail: the outer edge is notched 34 pixels inwards at mid-height. The inner end
        // lies at x = 110 or 710, 20 pixels under the band that spans 90 to 730, so no gap shows.
        sketch.draw(Path::polygon({{x0, 72.0f}, {x1, 72.0f}, {x1 - side * 34.0f, 118.0f}, {x1, 164.0f}, {x0, 164.0f}}),
                    ribbon.shaded(0.8f));
        // The dark triangle below the tail is the back of the ribbon where it folds behind the
        // band.
        sketch.plain(Path::polygon({{x0, 164.0f}, {x0 + side * 44.0f, 164.0f}, {x0, 188.0f}}), ribbon.shaded(0.5f));
    }
    Path::Contour band;
    // Upper edge from left to right, then the lower one back. Both sag by the same 14 pixels in
    // the middle, so the band keeps its height of 134.
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40.0f;
        band.push_back({90.0f + t * 640.0f, 36.0f + 14.0f * std::sin(t * pi)});
    }
    for (int i = 40; i >= 0; --i) {
        const float t = static_cast<float>(i) / 40.0f;
        band.push_back({90.0f + t * 640.0f, 170.0f + 14.0f * std::sin(t * pi)});
    }
    // Comes after the tails so that the band's shadow falls on them, and before the band itself.
    dropShadow(canvas, Path::polygon(band), 6.0f, 4, 0.3f);
    sketch.draw(Path::polygon(band), ribbon);
    canvas.fill(Path::polygon(band), verticalGradient(40.0f, 180.0f, Rgba::hex(0xffb259), Rgba::hex(0xf46f1b)));
    // Stitching along both edges.
    for (float y : {50.0f, 158.0f}) {
        for (float x = 110.0f; x < 710.0f; x += 22.0f) {
            // Turns x back into the band's own t, so the stitches follow the same sag as its
            // edges. The starting x and the width must match those of the band.
            const float t = (x - 90.0f) / 640.0f;
            const float yy = y + 14.0f * std::sin(t * pi);
            canvas.fill(Path::capsule({x, yy}, {x + 10.0f, yy}, 1.6f), Rgba::hex(0xfff1d6, 0.8f));
        }
    }
    // Stars at both ends of the band.
    for (float x : {135.0f, 685.0f}) sketch.draw(star({x, 110.0f}, 24.0f, 10.0f), Rgba::hex(0xffe14d));
    return canvas;
}

Canvas MenuPainter::playButton() {
    Canvas canvas = disc(240, Rgba::hex(0x34c759));
    const Sketch s(canvas, Affine{}, 0.0f);
    // The triangle's centre of gravity is at about x = 121, near the disc's middle at 120;
    // centring its outline instead would make it look pushed to the left.
    Path triangle = Path::polygon({{96.0f, 70.0f}, {172.0f, 118.0f}, {96.0f, 166.0f}});
    // Growing the triangle by 8 pixels enlarges it on all sides, so the points above describe a
    // smaller one than is seen.
    s.plain(triangle.dilated(8.0f), white);
    return canvas;
}

Canvas MenuPainter::roundButton(Icon kind) {
    Canvas canvas = disc(150, iconColour(kind));
    // y is 73 and not 75 because the disc is raised by 2 pixels.
    icon(canvas, kind, {75.0f, 73.0f}, 1.0f);
    return canvas;
}

// Paper left for content: 1040 - 16 - 60 = 964 wide and 640 - 18 - 60 = 562 high.
Canvas MenuPainter::panel() { return framedPanel(1040, 640, 44.0f, 30.0f); }

// The thinner border leaves 604 x 182 of paper.
Canvas MenuPainter::smallPanel() { return framedPanel(660, 240, 34.0f, 20.0f); }

// Nearly square inside: 288 x 286 of paper.
Canvas MenuPainter::guidePanel() { return framedPanel(340, 340, 30.0f, 18.0f); }

Canvas MenuPainter::closeButton() {
    Canvas canvas = disc(96, Rgba::hex(0xe5484d));
    const Sketch s(canvas, Affine{}, 0.0f);
    // The two strokes cross at (48, 46), the raised centre of a disc of 96.
    s.plain(Path::capsule({34.0f, 32.0f}, {62.0f, 60.0f}, 5.5f), white);
    s.plain(Path::capsule({62.0f, 32.0f}, {34.0f, 60.0f}, 5.5f), white);
    return canvas;
}

Canvas MenuPainter::arrowButton(bool next) {
    Canvas canvas = disc(120, Rgba::hex(0xff9f1c));
    const Sketch s(canvas, Affine{}, 0.0f);
    // Mirrors the chevron about x = 60: for next its point is at 74, otherwise at 46.
    const float d = next ? 1.0f : -1.0f;
    s.plain(Path::polyline({{60.0f - d * 12.0f, 34.0f}, {60.0f + d * 14.0f, 58.0f}, {60.0f - d * 12.0f, 82.0f}}, 14.0f),
            white);
    return canvas;
}

Canvas MenuPainter::tab() {
    Canvas canvas(220, 96);
    const Path pill = Path::roundedRect({110.0f, 45.0f}, 204.0f, 78.0f, 36.0f);
    dropShadow(canvas, pill, 3.0f, 3, 0.3f);
    canvas.fill(pill, Rgba::hex(0xb9c2cc));
    // The light face is 10 pixels smaller than the pill and raised by 1, so the grey edge is 4
    // thick above and 6 below, which gives the tab some body.
    canvas.fill(Path::roundedRect({110.0f, 44.0f}, 194.0f, 68.0f, 32.0f),
                verticalGradient(10.0f, 80.0f, Rgba::hex(0xffffff), Rgba::hex(0xe9edf1)));
    return canvas;
}

Canvas MenuPainter::wideButton() {
    Canvas canvas(300, 100);
    const Path pill = Path::roundedRect({150.0f, 47.0f}, 284.0f, 82.0f, 38.0f);
    dropShadow(canvas, pill, 4.0f, 3, 0.35f);
    canvas.fill(pill, Rgba::hex(0x1f8f3d));
    // Raised by 2 against the pill: the dark green shows 4 pixels above and 8 below, like the side
    // of a thick button.
    const Path face = Path::roundedRect({150.0f, 45.0f}, 272.0f, 70.0f, 33.0f);
    canvas.fill(face, verticalGradient(10.0f, 80.0f, Rgba::hex(0x5ad67d), Rgba::hex(0x2aa84c)));
    canvas.fill(
        canvas.maskOf(Path::roundedRect({150.0f, 28.0f}, 250.0f, 26.0f, 13.0f)).intersected(canvas.maskOf(face)),
        white.withAlpha(0.3f));
    return canvas;
}

Canvas MenuPainter::genderHalo() {
    Canvas canvas(170, 170);
    // Mostly a ring: darkened to half by the marking, it frames the chosen face without greying it.
    canvas.fill(Path::circle({85.0f, 85.0f}, 80.0f), white.withAlpha(0.3f));
    // A ring of radius 66 to 80 in full colour over the faint disc. Cutting it out with masks
    // leaves the inside as it was.
    canvas.fill(canvas.maskOf(Path::circle({85.0f, 85.0f}, 80.0f))
                    .subtracted(canvas.maskOf(Path::circle({85.0f, 85.0f}, 66.0f))),
                Rgba::hex(0xffd84a));
    return canvas;
}

Canvas MenuPainter::genderFace(bool girl) {
    Canvas canvas(130, 130);
    const Sketch s(canvas, Affine{}, 3.0f, 0.55f);
    const Rgba skin = Rgba::hex(0xffd3b0);
    const Rgba hair = girl ? Rgba::hex(0x8a4b2a) : Rgba::hex(0x3b2a20);
    if (girl) {
        // Two bunches either side, behind the head.
        s.draw(Path::circle({26.0f, 70.0f}, 17.0f), hair);
        s.draw(Path::circle({104.0f, 70.0f}, 17.0f), hair);
        s.plain(Path::circle({38.0f, 62.0f}, 6.0f), Rgba::hex(0xff5c8a));
        s.plain(Path::circle({92.0f, 62.0f}, 6.0f), Rgba::hex(0xff5c8a));
    }
    s.draw(Path::circle({65.0f, 70.0f}, 40.0f), skin);
    Path fringe = Path::ellipse({65.0f, 48.0f}, 42.0f, 24.0f);
    if (!girl)
        fringe.add(Path::polygon({{36.0f, 44.0f}, {50.0f, 20.0f}, {64.0f, 36.0f}, {80.0f, 18.0f}, {94.0f, 44.0f}}));
    // The hair is trimmed to a circle slightly larger than the head and set 4 pixels higher: it
    // stands above the skull at the top but cannot spread at the sides. The peaks of the jagged
    // fringe are cut by it too.
    const Mask fringeMask = canvas.maskOf(fringe).intersected(canvas.maskOf(Path::circle({65.0f, 66.0f}, 44.0f)));
    canvas.fill(fringeMask, hair);
    s.plain(Path::circle({51.0f, 74.0f}, 5.0f), ink);
    s.plain(Path::circle({79.0f, 74.0f}, 5.0f), ink);
    s.plain(Path::circle({53.0f, 72.0f}, 1.6f), white);
    s.plain(Path::circle({81.0f, 72.0f}, 1.6f), white);
    s.plain(Path::ellipse({42.0f, 86.0f}, 7.0f, 4.0f), Rgba::hex(0xff8fa3, 0.6f));
    s.plain(Path::ellipse({88.0f, 86.0f}, 7.0f, 4.0f), Rgba::hex(0xff8fa3, 0.6f));
    // Starting and ending 0.2 radians short of the half circle keeps the corners of the smile from
    // turning straight up.
    s.plain(Path::polyline(Path::arc({65.0f, 86.0f}, 12.0f, 9.0f, 0.2f, pi - 0.2f), 3.5f), Rgba::hex(0xb5454f));
    return canvas;
}

// Three ellipses, each smaller and higher than the one before: shadow, side and top. The side
// shows by 2 pixels at the back and 10 at the front, so the disc seems thick and seen from above.
Canvas MenuPainter::stage() {
    Canvas canvas(360, 90);
    canvas.fill(Path::ellipse({180.0f, 52.0f}, 170.0f, 32.0f), Rgba::hex(0x000000, 0.18f));
    canvas.fill(Path::ellipse({180.0f, 44.0f}, 160.0f, 30.0f), Rgba::hex(0x7bc96f));
    canvas.fill(Path::ellipse({180.0f, 40.0f}, 150.0f, 24.0f),
                verticalGradient(16.0f, 64.0f, Rgba::hex(0xbdf0a8), Rgba::hex(0x8fdc7c)));
    return canvas;
}

Canvas MenuPainter::field() {
    Canvas canvas(460, 76);
    const Path box = Path::roundedRect({230.0f, 37.0f}, 448.0f, 64.0f, 18.0f);
    canvas.fill(box, Rgba::hex(0xa98a63));
    canvas.fill(Path::roundedRect({230.0f, 37.0f}, 440.0f, 56.0f, 15.0f), white);
    Canvas inner(460, 76);
    // The white box minus itself moved down by 4 leaves a strip along the upper edge, a shadow
    // that makes the field look sunk in.
    inner.fill(canvas.maskOf(Path::roundedRect({230.0f, 37.0f}, 440.0f, 56.0f, 15.0f))
                   .subtracted(canvas.maskOf(Path::roundedRect({230.0f, 41.0f}, 440.0f, 56.0f, 15.0f))),
               Rgba::hex(0x000000, 0.15f));
    canvas.composite(inner);
    return canvas;
}

// Shares its 60 x 60 canvas with toggleCheck, so the tick drawn at the same place lands inside the
// box.
Canvas MenuPainter::toggleBox() {
    Canvas canvas(60, 60);
    canvas.fill(Path::roundedRect({30.0f, 30.0f}, 52.0f, 52.0f, 12.0f), Rgba::hex(0xa98a63));
    canvas.fill(Path::roundedRect({30.0f, 30.0f}, 44.0f, 44.0f, 9.0f), white);
    return canvas;
}

Canvas MenuPainter::toggleCheck() {
    Canvas canvas(60, 60);
    // The bend and both ends lie within the white square, which spans 8 to 52.
    canvas.fill(Path::polyline({{16.0f, 31.0f}, {26.0f, 42.0f}, {46.0f, 17.0f}}, 8.0f), Rgba::hex(0x2aa84c));
    return canvas;
}

Canvas MenuPainter::levelButton() {
    Canvas canvas(150, 150);
    const Path outer = Path::roundedRect({75.0f, 72.0f}, 134.0f, 134.0f, 30.0f);
    dropShadow(canvas, outer, 4.0f, 3, 0.35f);
    canvas.fill(outer, Rgba::hex(0x8f9aa6));
    // Raised by 2 and 12 smaller than the base, which leaves an edge of 4 pixels above and 8
    // below.
    const Path face = Path::roundedRect({75.0f, 70.0f}, 122.0f, 122.0f, 25.0f);
    canvas.fill(face, verticalGradient(10.0f, 134.0f, Rgba::hex(0xffffff), Rgba::hex(0xdfe5ea)));
    canvas.fill(canvas.maskOf(Path::roundedRect({75.0f, 36.0f}, 106.0f, 40.0f, 18.0f)).intersected(canvas.maskOf(face)),
                white.withAlpha(0.5f));
    return canvas;
}

Canvas MenuPainter::keyboardGuide() {
    Canvas canvas(440, 280);
    // The long key at the bottom; the four smaller ones form the usual inverted T of the arrow
    // keys, 84 pixels apart across.
    keyCap(canvas, {220.0f, 234.0f}, 300.0f, 62.0f);
    keyCap(canvas, {220.0f, 44.0f}, 76.0f, 70.0f);
    keyCap(canvas, {136.0f, 122.0f}, 76.0f, 70.0f);
    keyCap(canvas, {220.0f, 122.0f}, 76.0f, 70.0f);
    keyCap(canvas, {304.0f, 122.0f}, 76.0f, 70.0f);
    // The arrows are centred 2 pixels above their keys, because the bright top of a cap is raised
    // by that much.
    keyArrow(canvas, {220.0f, 42.0f}, -pi / 2.0f);
    keyArrow(canvas, {136.0f, 120.0f}, pi);
    keyArrow(canvas, {304.0f, 120.0f}, 0.0f);
    // Must come before the white veil that follows, so that the arrow fades together with its key.
    keyArrow(canvas, {220.0f, 120.0f}, pi / 2.0f);
    // The down key does nothing in the game: it is drawn faded.
    canvas.fill(Path::roundedRect({220.0f, 122.0f}, 76.0f, 70.0f, 12.0f), Rgba::hex(0xffffff, 0.6f));
    return canvas;
}

// Leaves the middle of the sheet free of text; the lines for the name and the signatures have
// fixed places that any text laid over them has to match.
Canvas MenuPainter::certificate() {
    constexpr int width = 1120, height = 680;
    Canvas canvas(width, height);
    const Vec2 c{width / 2.0f, height / 2.0f};
    const Path sheet = Path::roundedRect(c, width - 12.0f, height - 12.0f, 10.0f);
    dropShadow(canvas, sheet, 5.0f, 4, 0.35f);
    canvas.fill(sheet, radialGradient(c, 700.0f, Rgba::hex(0xfffdf5), Rgba::hex(0xf6ead0)));
    // A fine wave pattern in the paper, as on printed diplomas.
    Canvas guilloche(width, height);
    for (int i = 0; i < 26; ++i) {
        Path::Contour line;
        for (float x = 60.0f; x <= width - 60.0f; x += 6.0f)
            line.push_back(
                {x, 70.0f + static_cast<float>(i) * 21.5f + 7.0f * std::sin(x * 0.03f + static_cast<float>(i) * 0.6f)});
        guilloche.fill(Path::polyline(line, 1.0f), Rgba::hex(0xd9b56a, 0.18f));
    }
    canvas.composite(guilloche);
    // Borders: a broad gold band, a thin line inside it, and a fine line inside that.
    const Rgba gold = Rgba::hex(0xc9971c);
    const Rgba deep = Rgba::hex(0x1f4e79);
    // Paints a hollow frame: inset is the distance from the canvas edge, and thickness grows
    // inwards from there. The inner corner is smaller by the thickness, with a floor of 2 for thin
    // radii.
    auto frameBand = [&](float inset, float thickness, const Paint& paint, float radius) {
        const Path out = Path::roundedRect(c, width - 2 * inset, height - 2 * inset, radius);
        const Path in = Path::roundedRect(c, width - 2 * (inset + thickness), height - 2 * (inset + thickness),
                                          std::max(radius - thickness, 2.0f));
        canvas.fill(canvas.maskOf(out).subtracted(canvas.maskOf(in)), paint);
    };
    // The broad band covers 22 to 40 from the edge. The two dark lines after it lie on its outer
    // edge, 22 to 24, and its inner edge, 38 to 40, so they have to be painted later.
    frameBand(22.0f, 18.0f, verticalGradient(20.0f, height - 20.0f, Rgba::hex(0xf4d774), Rgba::hex(0xb7831a)), 14.0f);
    frameBand(
        22.0f, 2.0f, [=](Vec2) { return gold.shaded(0.7f); }, 14.0f);
    frameBand(
        38.0f, 2.0f, [=](Vec2) { return gold.shaded(0.7f); }, 4.0f);
    frameBand(
        50.0f, 3.0f, [=](Vec2) { return deep; }, 4.0f);
    frameBand(
        58.0f, 1.2f, [=](Vec2) { return deep.withAlpha(0.7f); }, 3.0f);
    // Corner ornaments: a flower of gold leaves with a blue heart.
    const Sketch s(canvas, Affine{}, 1.5f, 0.6f);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // 78 pixels in from both edges, which places the flower inside the innermost line at
            // 58.
            const Vec2 at = c + Vec2{sx * (width / 2.0f - 78.0f), sy * (height / 2.0f - 78.0f)};
            std::vector<Sketch::Piece> leaves;
            for (int k = 0; k < 4; ++k) {
                // The eighth of a turn puts the four leaves on the diagonals, and the same angle
                // turns them to point away from the centre.
                const float a = static_cast<float>(k) * pi / 2.0f + pi / 4.0f;
                leaves.push_back(
                    {Path::ellipse(at + Vec2{std::cos(a), std::sin(a)} * 14.0f, 15.0f, 7.0f, a), Rgba::hex(0xe2b43c)});
            }
            s.drawGroup(leaves);
            s.draw(Path::circle(at, 7.0f), deep);
            // Scroll lines running from the corner along both edges.
            for (int k = 1; k <= 3; ++k) {
                // Lengths 58, 76 and 94, all from the same start, with opacity falling from 0.7 to
                // 0.3. They overlap near the flower and thin out at the far end, so the line fades
                // away. The minus signs on sx and sy lead it along the edges, away from the
                // corner.
                const float len = 40.0f + static_cast<float>(k) * 18.0f;
                canvas.fill(Path::capsule(at + Vec2{-sx * 0.0f, 0.0f} + Vec2{-sx * 30.0f, 0.0f},
                                          at + Vec2{-sx * len, 0.0f}, 1.5f),
                            gold.withAlpha(0.9f - static_cast<float>(k) * 0.2f));
                canvas.fill(Path::capsule(at + Vec2{0.0f, -sy * 30.0f}, at + Vec2{0.0f, -sy * len}, 1.5f),
                            gold.withAlpha(0.9f - static_cast<float>(k) * 0.2f));
            }
        }
    // Laurel sprigs under the title and a rule under the name.
    for (float side : {-1.0f, 1.0f}) {
        for (int k = 0; k < 6; ++k) {
            const float t = static_cast<float>(k) / 5.0f;
            // Leaves from 130 to 250 pixels off the centre line, lifted up to 16 in the middle of
            // the sprig. side mirrors both the position and the tilt.
            const Vec2 at{c.x + side * (130.0f + t * 120.0f), 160.0f - 16.0f * std::sin(t * pi)};
            s.draw(Path::ellipse(at, 13.0f, 5.5f, side * (0.5f - t * 0.6f)), Rgba::hex(0x6aa84f));
        }
        canvas.fill(Path::capsule({c.x + side * 120.0f, 160.0f}, {c.x + side * 260.0f, 160.0f}, 1.4f),
                    Rgba::hex(0x4b7f3a));
    }
    canvas.fill(Path::capsule({c.x - 300.0f, 335.0f}, {c.x + 300.0f, 335.0f}, 1.5f), gold.shaded(0.8f));
    canvas.fill(Path::circle({c.x, 335.0f}, 5.0f), gold);
    // Signature lines at the bottom left and right.
    for (float x : {250.0f, 870.0f})
        canvas.fill(Path::capsule({x - 130.0f, 582.0f}, {x + 130.0f, 582.0f}, 1.2f), ink.withAlpha(0.6f));
    return canvas;
}

Canvas MenuPainter::seal() {
    Canvas canvas(220, 270);
    const Sketch s(canvas, Affine{}, 2.0f, 0.6f);
    const Vec2 c{110.0f, 104.0f};
    // Two ribbon tails hanging below the rosette.
    for (float side : {-1.0f, 1.0f}) {
        // The notch at 140 between the points at 150 and 160 gives the swallow-tail. The lowest
        // point is at 104 + 160 = 264, just inside the canvas of 270.
        s.draw(Path::polygon({c + Vec2{side * 10.0f, 30.0f}, c + Vec2{side * 56.0f, 150.0f},
                              c + Vec2{side * 40.0f, 140.0f}, c + Vec2{side * 28.0f, 160.0f},
                              c + Vec2{side * -14.0f, 40.0f}}),
               Rgba::hex(0xd62839));
    }
    Path::Contour scallop;
    for (int i = 0; i < 96; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / 96.0f;
        // 24 bumps from 96 points, so four points each: the radius goes 98, 92, 86, 92 and
        // repeats. Fewer points would lose the waves.
        const float r = 92.0f + 6.0f * std::cos(a * 24.0f);
        scallop.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    // Follows the tails, so the rosette's shadow falls on them.
    dropShadow(canvas, Path::polygon(scallop), 4.0f, 3, 0.35f);
    s.draw(Path::polygon(scallop), Rgba::hex(0xe9b92f));
    // The gradient's centre is moved up and to the left, which makes the disc look lit from there.
    canvas.fill(Path::circle(c, 78.0f),
                radialGradient(c + Vec2{-20.0f, -24.0f}, 110.0f, Rgba::hex(0xfff0a6), Rgba::hex(0xd49b16)));
    canvas.fill(ring(c, 70.0f, 2.5f), Rgba::hex(0x9a6c0c));
    canvas.fill(ring(c, 58.0f, 1.5f), Rgba::hex(0x9a6c0c));
    // Dots between the two rings, like the beads of a stamp.
    for (int i = 0; i < 36; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / 36.0f;
        // Radius 64 is midway between the rings at 70 and 58; 36 beads stand 10 degrees apart.
        canvas.fill(Path::circle(c + Vec2{std::cos(a), std::sin(a)} * 64.0f, 1.8f), Rgba::hex(0x9a6c0c));
    }
    // The star's points reach 40, well inside the inner ring at 58.
    s.draw(star(c, 40.0f, 17.0f), Rgba::hex(0xfff7d1));
    return canvas;
}

}  // namespace assetgen
