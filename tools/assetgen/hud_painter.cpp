/*
 * Paints the HUD and panel pictures in pixel coordinates, each on a canvas of its own that is
 * returned by value. Later layers cover earlier ones: the drop shadow goes first, then the
 * sketched shape, then fills through the mask of that shape, then highlights, so moving a call
 * changes what stays visible. The painters keep no state between calls and share only a constant
 * colour, which lets writeHud run them on several threads at once.
 */
#include "hud_painter.h"

#include <cmath>

#include "art_kit.h"
#include "sketch.h"

namespace assetgen {
namespace {

const Rgba white = Rgba::hex(0xffffff);

}  // namespace

// Both states use the same outline and canvas size, so the heart does not shift when one picture
// replaces the other.
Canvas HudPainter::heart(bool full) {
    Canvas canvas(64, 64);
    const Path shape = artKit::heart({32.0f, 33.0f}, 25.0f);
    artKit::dropShadow(canvas, shape, 2.0f, 2, 0.3f);
    const Sketch sketch(canvas, Affine{}, 2.6f, 0.5f);
    if (full) {
        sketch.draw(shape, Rgba::hex(0xe53950));
        canvas.fill(canvas.maskOf(shape),
                    artKit::verticalGradient(10.0f, 58.0f, Rgba::hex(0xff6b7d), Rgba::hex(0xd81b3c)));
        sketch.plain(Path::ellipse({21.0f, 22.0f}, 6.5f, 4.0f, -0.6f), white.withAlpha(0.75f));
        sketch.plain(Path::circle({29.0f, 17.5f}, 1.8f), white.withAlpha(0.75f));
    } else {
        // An empty slot: the same heart, pale inside with a grey line, so a lost heart still shows.
        sketch.draw(shape, Rgba::hex(0x9e9e9e));
        canvas.fill(canvas.maskOf(shape), Rgba::hex(0xe3e3e3, 0.85f));
        canvas.fill(canvas.maskOf(artKit::heart({32.0f, 34.5f}, 19.0f)), Rgba::hex(0xcfcfcf, 0.6f));
    }
    return canvas;
}

Canvas HudPainter::heartFull() { return heart(true); }

Canvas HudPainter::heartEmpty() { return heart(false); }

// The count is only compared with each place's index, so 2 gilds the left and middle stars. A
// value below 0 paints the same as 0 and one above 3 the same as 3.
Canvas HudPainter::starRating(int stars) {
    Canvas canvas(420, 140);
    const Sketch sketch(canvas, Affine{}, 3.0f, 0.55f);
    // The middle star is larger and its centre sits 10 pixels higher, yet centre plus size is 130
    // for all three (78 + 52, 68 + 62), so their lower extents line up.
    const struct {
        Vec2 centre;
        float size;
    } places[] = {{{74.0f, 78.0f}, 52.0f}, {{210.0f, 68.0f}, 62.0f}, {{346.0f, 78.0f}, 52.0f}};
    for (int i = 0; i < 3; ++i) {
        const auto& place = places[i];
        const Path shape = artKit::star(place.centre, place.size, place.size * 0.47f);
        artKit::dropShadow(canvas, shape, 3.0f, 3, 0.25f);
        if (i < stars) {
            sketch.draw(shape, Rgba::hex(0xffb300));
            canvas.fill(canvas.maskOf(shape),
                        artKit::verticalGradient(place.centre.y - place.size, place.centre.y + place.size,
                                                 Rgba::hex(0xffe45c), Rgba::hex(0xffa000)));
            sketch.plain(artKit::star(place.centre + Vec2{-3.0f, -4.0f}, place.size * 0.45f, place.size * 0.2f),
                         Rgba::hex(0xfff6c4, 0.65f));
            sketch.plain(Path::ellipse(place.centre + Vec2{-place.size * 0.3f, -place.size * 0.35f}, 6.0f, 4.0f, -0.5f),
                         white.withAlpha(0.85f));
        } else {
            sketch.draw(shape, Rgba::hex(0xbdbdbd));
            canvas.fill(canvas.maskOf(shape), Rgba::hex(0xdedede));
            sketch.plain(artKit::star(place.centre + Vec2{0.0f, 2.0f}, place.size * 0.62f, place.size * 0.29f),
                         Rgba::hex(0xcacaca));
        }
    }
    return canvas;
}

Canvas HudPainter::panelFrame() {
    Canvas canvas(800, 520);
    const Path outer = Path::roundedRect({400.0f, 256.0f}, 776.0f, 492.0f, 44.0f);
    artKit::dropShadow(canvas, outer, 6.0f, 6, 0.35f);
    const Sketch sketch(canvas, Affine{}, 3.0f, 0.5f);
    const Rgba wood = Rgba::hex(0xc0823f);
    sketch.draw(outer, wood);
    canvas.fill(canvas.maskOf(outer),
                artKit::verticalGradient(10.0f, 502.0f, Rgba::hex(0xd99a55), Rgba::hex(0xa86a30)));
    // Wood grain round the frame, wavy lines clipped to the rim.
    const Path paper = Path::roundedRect({400.0f, 256.0f}, 724.0f, 440.0f, 26.0f);
    // Outer minus paper leaves a rim 26 pixels wide on each side, (776 - 724) / 2. The grain lines
    // run across the full width, and this mask drops the parts that would cross the paper.
    const Mask rim = canvas.maskOf(outer).subtracted(canvas.maskOf(paper));
    for (int i = 0; i < 9; ++i) {
        const float y = 16.0f + 60.0f * static_cast<float>(i);
        Path::Contour line;
        for (float x = 0.0f; x <= 800.0f; x += 8.0f) {
            line.push_back({x, y + 4.0f * std::sin(x * 0.02f + static_cast<float>(i))});
        }
        canvas.fill(canvas.maskOf(Path::polyline(line, 2.0f)).intersected(rim), Rgba::hex(0x8a5526, 0.45f));
    }
    // Two equal shapes, one 8 pixels lower: what is left of the upper one is a light edge along
    // the top, y 14 to 22 on its straight part.
    canvas.fill(canvas.maskOf(Path::roundedRect({400.0f, 252.0f}, 766.0f, 476.0f, 40.0f))
                    .subtracted(canvas.maskOf(Path::roundedRect({400.0f, 260.0f}, 766.0f, 476.0f, 40.0f))),
                Rgba::hex(0xf2c28a, 0.6f));
    sketch.draw(paper, Rgba::hex(0xfff8e7));
    canvas.fill(canvas.maskOf(paper),
                artKit::verticalGradient(36.0f, 476.0f, Rgba::hex(0xfffdf5), Rgba::hex(0xfbefd2)));
    // The inner shadow has its own canvas because blurring the main one would soften the whole
    // picture. The strip is the top 6 pixels of the paper; the blur spreads it both ways and the
    // clip removes what reached the wood.
    Canvas inner(800, 520);
    inner.fill(canvas.maskOf(paper).subtracted(canvas.maskOf(paper.transformed(Affine::translation({0.0f, 6.0f})))),
               Rgba::hex(0x8a5526, 0.35f));
    inner.blur(4);
    inner.clipTo(canvas.maskOf(paper));
    canvas.composite(inner);
    for (const Vec2 p : {Vec2{30.0f, 30.0f}, Vec2{770.0f, 30.0f}, Vec2{30.0f, 482.0f}, Vec2{770.0f, 482.0f}}) {
        sketch.draw(Path::circle(p, 6.0f), Rgba::hex(0xb0bec5));
        sketch.plain(Path::circle(p + Vec2{-1.5f, -1.5f}, 2.0f), white.withAlpha(0.8f));
    }
    return canvas;
}

Canvas HudPainter::button(Rgba top, Rgba bottom, Rgba rim) {
    Canvas canvas(320, 96);
    const Path outer = Path::roundedRect({160.0f, 46.0f}, 308.0f, 84.0f, 36.0f);
    artKit::dropShadow(canvas, outer, 3.0f, 3, 0.3f);
    const Sketch sketch(canvas, Affine{}, 2.5f, 0.6f);
    // A darker lower rim gives the button its depth; the face sits on it.
    sketch.draw(outer, rim);
    // The face spans y 6 to 78 inside an outer shape of 4 to 88, so the rim shows 2 pixels above
    // it and 10 below.
    const Path face = Path::roundedRect({160.0f, 42.0f}, 300.0f, 72.0f, 32.0f);
    canvas.fill(canvas.maskOf(face), artKit::verticalGradient(8.0f, 78.0f, top, bottom));
    const Mask gloss =
        canvas.maskOf(Path::roundedRect({160.0f, 26.0f}, 270.0f, 26.0f, 13.0f)).intersected(canvas.maskOf(face));
    canvas.fill(gloss, white.withAlpha(0.35f));
    canvas.fill(canvas.maskOf(face).subtracted(canvas.maskOf(face.transformed(Affine::translation({0.0f, 2.5f})))),
                white.withAlpha(0.6f));
    return canvas;
}

Canvas HudPainter::buttonGreen() { return button(Rgba::hex(0x8be05f), Rgba::hex(0x43a82e), Rgba::hex(0x2e7d32)); }

Canvas HudPainter::buttonOrange() { return button(Rgba::hex(0xffc05a), Rgba::hex(0xf57c00), Rgba::hex(0xc25e00)); }

Canvas HudPainter::scoreBadge() {
    Canvas canvas(320, 80);
    // The corner radius of 31 is half the height of 62, so the ends are half circles. The badge
    // starts at x 16 and the medal at x 10, so the medal overhangs the left end.
    const Path badge = Path::roundedRect({164.0f, 40.0f}, 296.0f, 62.0f, 31.0f);
    artKit::dropShadow(canvas, badge, 3.0f, 3, 0.3f);
    const Sketch sketch(canvas, Affine{}, 2.5f, 0.55f);
    // The white shape is 3 pixels larger all round and has to come first; the badge then covers
    // all but a thin ring of it.
    sketch.draw(badge.dilated(3.0f), Rgba::hex(0xffffff));
    sketch.draw(badge, Rgba::hex(0x7e57c2));
    canvas.fill(canvas.maskOf(badge), artKit::verticalGradient(9.0f, 71.0f, Rgba::hex(0x9c7be0), Rgba::hex(0x5e35b1)));
    canvas.fill(
        canvas.maskOf(Path::roundedRect({164.0f, 24.0f}, 270.0f, 18.0f, 9.0f)).intersected(canvas.maskOf(badge)),
        white.withAlpha(0.25f));
    // A gold star medal on the left end, the rest is room for the label and the number.
    const Path medal = Path::circle({40.0f, 40.0f}, 30.0f);
    sketch.draw(medal, Rgba::hex(0xffb300));
    canvas.fill(canvas.maskOf(medal), artKit::verticalGradient(10.0f, 70.0f, Rgba::hex(0xffe082), Rgba::hex(0xffa000)));
    sketch.draw(artKit::star({40.0f, 41.0f}, 20.0f, 9.0f), Rgba::hex(0xfff3c4));
    return canvas;
}

}  // namespace assetgen
