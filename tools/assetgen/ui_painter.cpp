/*
 * Paints the menu and touch controls, each on a new canvas and from back to front: a blurred
 * shadow where the control has one, then a rim, a lighter face and the symbol. The round controls
 * start from the same disc, and one arrow drawing serves three directions by being turned or
 * mirrored. Nothing is kept between calls.
 */
#include "ui_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "sketch.h"

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
const Rgba symbolColour = Rgba::hex(0x37474f);

Paint verticalGradient(float y0, float y1, Rgba top, Rgba bottom) {
    return [=](Vec2 p) { return Rgba::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f)); };
}

// A blurred dark copy of the shape, slightly lower: lifts a control off the screen.
void dropShadow(Canvas& canvas, const Path& shape, float drop, int blur, float opacity) {
    // Blurred on a canvas of its own, because a blur on the target would soften what is already
    // there. Call this before filling the shape, or the shadow darkens the control itself.
    Canvas shadow(canvas.width(), canvas.height());
    shadow.fill(shape.transformed(Affine::translation({0.0f, drop})), Rgba::hex(0x000000, opacity));
    shadow.blur(blur);
    canvas.composite(shadow);
}

}  // namespace

Canvas UiPainter::button() {
    Canvas canvas(256, 96);
    const Path outer = Path::roundedRect({128.0f, 45.0f}, 244.0f, 80.0f, 32.0f);
    dropShadow(canvas, outer, 3.0f, 3, 0.3f);
    canvas.fill(outer, verticalGradient(5.0f, 85.0f, Rgba::hex(0xc9ccd1), Rgba::hex(0xa3a8b0)));
    // Centred 2 pixels higher than the outer shape, so the rim is 5 pixels at the top and 9 at the
    // bottom, which gives the button thickness.
    const Path inner = Path::roundedRect({128.0f, 43.0f}, 232.0f, 66.0f, 26.0f);
    canvas.fill(inner, verticalGradient(10.0f, 76.0f, Rgba::hex(0xffffff), Rgba::hex(0xe8eaee)));
    // Soft gloss over the upper half.
    const Mask gloss =
        canvas.maskOf(Path::roundedRect({128.0f, 27.0f}, 220.0f, 26.0f, 13.0f)).intersected(canvas.maskOf(inner));
    canvas.fill(gloss, Rgba::hex(0xffffff, 0.6f));
    return canvas;
}

Canvas UiPainter::touchDisc() {
    Canvas canvas(128, 128);
    const Path disc = Path::circle({64.0f, 63.0f}, 57.0f);
    dropShadow(canvas, disc, 2.5f, 2, 0.3f);
    canvas.fill(disc, Rgba::hex(0x90a4ae, 0.95f));
    canvas.fill(Path::circle({64.0f, 63.0f}, 52.0f),
                verticalGradient(10.0f, 116.0f, Rgba::hex(0xffffff, 0.95f), Rgba::hex(0xe3e8ec, 0.92f)));
    return canvas;
}

Canvas UiPainter::rightArrowAt(float angle) {
    Canvas canvas = touchDisc();
    // Turns about the disc's centre, so the arrow stays in the middle; the disc and its shadow are
    // already painted and do not turn with it.
    const Affine place = Affine::rotation(angle, {64.0f, 63.0f});
    const Sketch sketch(canvas, place, 2.0f, 0.6f);
    Path arrow = Path::capsule({34.0f, 63.0f}, {62.0f, 63.0f}, 9.0f);
    arrow.add(Path::polygon({{56.0f, 36.0f}, {92.0f, 63.0f}, {56.0f, 90.0f}}));
    sketch.draw(arrow, symbolColour);
    return canvas;
}

Canvas UiPainter::arrowRight() { return rightArrowAt(0.0f); }

// The disc's centre, x 64, is half the canvas width, so mirroring leaves the disc in place.
Canvas UiPainter::arrowLeft() { return arrowRight().mirrored(); }

// A negative quarter turn points up because y grows downwards.
Canvas UiPainter::arrowUp() { return rightArrowAt(-pi / 2.0f); }

Canvas UiPainter::climb() {
    Canvas canvas = touchDisc();
    const Sketch sketch(canvas, Affine{}, 1.5f, 0.6f);
    // A small ladder with an upward chevron beside it.
    for (float y : {48.0f, 64.0f, 80.0f}) {
        sketch.plain(Path::rect(44.0f, y - 3.0f, 26.0f, 6.0f), symbolColour);
    }
    for (float x : {44.0f, 70.0f}) {
        sketch.plain(Path::capsule({x, 34.0f}, {x, 94.0f}, 4.5f), symbolColour);
    }
    sketch.plain(Path::polyline({{82.0f, 62.0f}, {92.0f, 50.0f}, {102.0f, 62.0f}}, 7.0f), symbolColour);
    sketch.plain(Path::polyline({{82.0f, 80.0f}, {92.0f, 68.0f}, {102.0f, 80.0f}}, 7.0f),
                 symbolColour.withAlpha(0.55f));
    return canvas;
}

Canvas UiPainter::panel() {
    Canvas canvas(512, 384);
    const Path outer = Path::roundedRect({256.0f, 188.0f}, 492.0f, 360.0f, 38.0f);
    dropShadow(canvas, outer, 5.0f, 5, 0.3f);
    canvas.fill(outer, verticalGradient(8.0f, 368.0f, Rgba::hex(0xc6d0da), Rgba::hex(0xa9b5c1)));
    const Path inner = Path::roundedRect({256.0f, 188.0f}, 472.0f, 340.0f, 30.0f);
    canvas.fill(inner, Rgba::hex(0xfcfcf8));
    // A faint inner shadow along the rim makes the border soft instead of a hard step.
    Canvas rim(512, 384);
    const Mask innerMask = canvas.maskOf(inner);
    // The ring is the border plus a 4 pixel strip along the top of the face, as the inner shape is
    // moved down before it is cut out. The blur then spreads it inwards and the clip removes what
    // lies on the border; clipping first would let the blur spill out again.
    rim.fill(canvas.maskOf(outer).subtracted(canvas.maskOf(inner.transformed(Affine::translation({0.0f, 4.0f})))),
             Rgba::hex(0x5d6b79, 0.55f));
    rim.blur(4);
    rim.clipTo(innerMask);
    canvas.composite(rim);
    return canvas;
}

Canvas UiPainter::speechCloud() {
    Canvas canvas(384, 192);
    const Sketch sketch(canvas, Affine{}, 4.0f, 0.72f);
    std::vector<Sketch::Piece> pieces;
    const Rgba cloud = Rgba::hex(0xffffff);
    pieces.push_back({Path::ellipse({200.0f, 84.0f}, 140.0f, 52.0f), cloud});
    constexpr int bumps = 11;
    for (int i = 0; i < bumps; ++i) {
        const float a = 2.0f * pi * static_cast<float>(i) / bumps;
        // Radii vary between 22 and 34, so the outline looks uneven; the centres lie just inside
        // the ellipse pushed above, which fills the middle.
        const float r = 28.0f + 6.0f * std::sin(static_cast<float>(i) * 1.7f);
        pieces.push_back({Path::circle({200.0f + 130.0f * std::cos(a), 84.0f + 46.0f * std::sin(a)}, r), cloud});
    }
    sketch.drawGroup(pieces);
    // The tail: three shrinking puffs towards the speaker at the lower left.
    sketch.draw(Path::circle({78.0f, 158.0f}, 12.0f), cloud);
    sketch.draw(Path::circle({52.0f, 173.0f}, 8.0f), cloud);
    sketch.draw(Path::circle({34.0f, 183.0f}, 4.5f), cloud);
    return canvas;
}

}  // namespace assetgen
