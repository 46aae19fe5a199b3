/*
 * Draws a chapter's enemies, pick-ups, balloons, exam station and raft as vector shapes, with each
 * picture built on a fresh Canvas and returned by value. Nothing is carried from one call to the
 * next, and the shapes are laid down back to front, so the order of the calls decides what hides
 * what. The enemies come from one function per kind that takes a pose number, and the public
 * functions collect poses 0 and 1; all four kinds share drawFace. The big and the small balloons
 * share drawBalloon through a placing transform, and drawBasket also serves the basket-only
 * overlay, which has to line up with the full balloon. Coordinates are pixels with y pointing
 * down, so negative y offsets go up.
 */
#include "level_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art_kit.h"

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float lineWidth = 1.8f;
const Rgba white = Rgba::hex(0xffffff);
const Rgba ink = Rgba::hex(0x2b1a12);
// Half transparent, so the colour under the cheek still tints it.
const Rgba cheek = Rgba::hex(0xff7f8a, 0.5f);

// With y down, a growing angle turns clockwise on screen: deg(-90) points straight up and deg(90)
// straight down.
float deg(float d) { return d * pi / 180.0f; }

// A zig-zag crown of spikes around an ellipse arc, from angle a0 to a1 (y down).
Path spikes(Vec2 centre, float rx, float ry, float a0, float a1, int count, float length, float phase) {
    // Builds a closed fan: the centre, then rim points that alternate between the ellipse and the
    // spike tips. count must be at least 1, because t divides by count * 2.
    Path::Contour points;
    // Starting from the centre makes the polygon close along two radii. Without this point it
    // would close with a straight chord between the ends of the arc and lose the middle of the
    // body.
    points.push_back(centre);
    // Even points lie on the ellipse and odd ones are tips, so the arc begins and ends in a
    // valley. A count of 11 gives 23 rim points: 12 valleys and 11 tips.
    for (int i = 0; i <= count * 2; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count * 2);
        // phase, in radians, turns the tips but not the valleys, so the spikes lean while their
        // roots stay put. At 0.06 and a tip radius of 43 a tip moves about 2.6 pixels.
        const float a = a0 + (a1 - a0) * t + (i % 2 == 1 ? phase : 0.0f);
        const float grow = i % 2 == 1 ? length : 0.0f;
        points.push_back(centre + Vec2{std::cos(a) * (rx + grow), std::sin(a) * (ry + grow)});
    }
    return Path::polygon(points);
}

}  // namespace

// Paints the eyes, optional brows and an open mouth over whatever is already there, so it has to
// run after the head or shell. Offsets scale with eyeSize and mouthWidth, which lets one face fit
// all the enemies. mouth is the middle of the mouth's flat upper edge, not the centre of the
// opening.
void LevelPainter::drawFace(const Sketch& sketch, Vec2 leftEye, Vec2 rightEye, float eyeSize, Vec2 mouth,
                            float mouthWidth, bool frown) {
    for (const Vec2 eye : {leftEye, rightEye}) {
        // The white is taller than wide. For eyeSize 5 its half-axes are 4 and 5; the pupil then
        // reaches 1.25 + 2.4 = 3.65 to the left and so stays within the white.
        sketch.draw(Path::ellipse(eye, eyeSize * 0.8f, eyeSize), white);
        // Pupils look left, where the child comes from.
        sketch.plain(Path::ellipse(eye + Vec2{-eyeSize * 0.25f, eyeSize * 0.1f}, eyeSize * 0.48f, eyeSize * 0.6f), ink);
        // The glint goes on after the pupil and lies up and to the left inside it; painted earlier
        // it would vanish under the ink.
        sketch.plain(Path::circle(eye + Vec2{-eyeSize * 0.38f, -eyeSize * 0.2f}, eyeSize * 0.2f), white);
    }
    if (frown) {
        // Slanted brows: cheeky and determined rather than scary.
        for (const auto& [eye, side] : {std::pair{leftEye, -1.0f}, std::pair{rightEye, 1.0f}}) {
            // side points away from the nose, so -side leads towards it. For the left eye at size
            // 5 the inner end is at (3.5, -5.25) and the outer at (-4.5, -7.75): lower at the
            // nose, which makes the frown.
            const Vec2 inner = eye + Vec2{-side * eyeSize * 0.7f, -eyeSize * 1.05f};
            const Vec2 outer = eye + Vec2{side * eyeSize * 0.9f, -eyeSize * 1.55f};
            sketch.plain(Path::polyline({inner, outer}, eyeSize * 0.38f), ink);
        }
    }
    // Angles from 0 to pi cover the lower half of the ellipse because y points down. Closing the
    // polygon adds the flat upper edge, giving an open, laughing mouth.
    const Path smile = Path::polygon(Path::arc(mouth, mouthWidth * 0.5f, mouthWidth * 0.36f, 0.0f, pi));
    sketch.draw(smile, Rgba::hex(0x9c2f3a));
    // Teeth: a strip along the flat edge, made wider than the mouth and cut to shape by the clip.
    // The constant 1.2 keeps it visible in small mouths; a mouth 9 wide gets a strip 2.1 high.
    sketch.clipped(Path::rect(mouth.x - mouthWidth, mouth.y, mouthWidth * 2.0f, mouthWidth * 0.1f + 1.2f), smile,
                   white);
}

// Pose 0 is the rest pose and any other number gives the second one. The layers run from the far
// feet through spikes and fur to the near feet, snout and face.
Canvas LevelPainter::hedgehogFrame(int frame) {
    Canvas canvas(enemySize, enemySize);
    const Sketch sketch(canvas, Affine{}, lineWidth);
    // A negative bob lifts the body by 2 pixels. The feet use fixed heights instead of body, so
    // they stay on the ground while the rest rises.
    const float bob = frame == 0 ? 0.0f : -2.0f;
    const Vec2 body{52.0f, 64.0f + bob};
    // Feet step: the near pair swaps with the far pair.
    const float step = frame == 0 ? 5.0f : -5.0f;
    // The far feet stand at 29 and 71 in pose 0 and at 39 and 61 in pose 1. They are darker and
    // drawn before the body, which sets them behind it.
    for (const auto& [x, shade] : {std::pair{34.0f - step, 0.75f}, std::pair{66.0f + step, 0.75f}}) {
        sketch.draw(Path::roundedRect({x, 89.0f}, 14.0f, 9.0f, 4.5f), Rgba::hex(0x6d4c41).shaded(shade));
    }
    // The crown sweeps 240 degrees, from the lower left over the top to the lower right, and
    // leaves the belly free of spikes. The phase of the second pose makes the tips sway with the
    // step.
    sketch.draw(spikes(body, 30.0f, 22.0f, deg(-200.0f), deg(40.0f), 11, 13.0f, frame == 0 ? 0.0f : 0.06f),
                Rgba::hex(0x6b4a36));
    // A smaller, lighter crown with 9 spikes instead of 11, so its tips do not line up with those
    // behind and the coat looks thicker.
    sketch.plain(spikes(body + Vec2{2.0f, 2.0f}, 24.0f, 16.0f, deg(-190.0f), deg(30.0f), 9, 9.0f, 0.0f),
                 Rgba::hex(0x8d6448));
    // Fur of the face and belly. It also covers the point where the spike fans meet at body.
    sketch.draw(Path::ellipse(body + Vec2{-10.0f, 6.0f}, 26.0f, 18.0f), Rgba::hex(0xe9c29b));
    // The near feet move against the far ones: 41 and 57 in pose 0, 31 and 67 in pose 1. They come
    // after the fur so that they stand in front of it.
    for (const auto& [x, shade] : {std::pair{36.0f + step, 1.0f}, std::pair{62.0f - step, 1.0f}}) {
        sketch.draw(Path::roundedRect({x, 90.0f}, 15.0f, 9.0f, 4.5f), Rgba::hex(0x6d4c41).shaded(shade));
    }
    // Snout and nose at the front.
    sketch.draw(Path::ellipse(body + Vec2{-32.0f, 10.0f}, 11.0f, 8.0f, deg(-10.0f)), Rgba::hex(0xf3d5b5));
    // The nose is the leftmost part: 52 - 42 - 4 = 6, so it keeps 6 pixels from the canvas edge.
    // Moving the body left uses up that margin.
    sketch.draw(Path::circle(body + Vec2{-42.0f, 8.0f}, 4.0f), ink);
    sketch.plain(Path::circle(body + Vec2{-43.0f, 6.5f}, 1.3f), white.withAlpha(0.8f));
    drawFace(sketch, body + Vec2{-26.0f, -4.0f}, body + Vec2{-12.0f, -4.0f}, 5.0f, body + Vec2{-24.0f, 14.0f}, 9.0f,
             true);
    sketch.plain(Path::ellipse(body + Vec2{-8.0f, 8.0f}, 4.0f, 2.5f), cheek);
    return canvas;
}

// The bee hangs in the air, so all its parts are placed from body or from head, which itself
// follows body; the whole insect bobs and nothing stays behind on the ground.
Canvas LevelPainter::beeFrame(int frame) {
    Canvas canvas(enemySize, enemySize);
    const Sketch sketch(canvas, Affine{}, lineWidth);
    const float bob = frame == 0 ? 0.0f : 3.0f;
    const Vec2 body{52.0f, 54.0f + bob};
    // Wings flap: up in one frame, swept down in the other.
    const float wingAngle = frame == 0 ? deg(-35.0f) : deg(25.0f);
    // The wing colour lets a little of what is behind show through, which matters for the near
    // wing drawn over the torso at the end.
    const Rgba wing = Rgba::hex(0xe3f4ff, 0.85f);
    // The far wing goes down before the torso, which hides its root. The sine shifts the wing with
    // the flap: about 3.4 pixels left when raised and 2.5 right when lowered.
    sketch.draw(Path::ellipse(body + Vec2{8.0f, -22.0f} + Vec2{std::sin(wingAngle) * 6.0f, 0.0f}, 10.0f, 16.0f,
                              wingAngle + deg(20.0f)),
                wing.shaded(0.92f));
    // The sting at the back: clearly sharp.
    sketch.draw(Path::polygon({body + Vec2{26.0f, -5.0f}, body + Vec2{44.0f, 2.0f}, body + Vec2{26.0f, 7.0f}}),
                Rgba::hex(0x37474f));
    // Kept as a path because the stripes and the gloss below are clipped to it.
    const Path torso = Path::ellipse(body, 30.0f, 21.0f);
    sketch.draw(torso, Rgba::hex(0xffca28));
    // The stripes are plain bars 60 high, more than the torso's 42, so the clip gives them the
    // curved ends.
    for (float x : {-2.0f, 12.0f}) {
        sketch.clipped(Path::rect(body.x + x, body.y - 30.0f, 7.5f, 60.0f), torso, Rgba::hex(0x3e2723));
    }
    sketch.clipped(Path::ellipse(body + Vec2{-6.0f, -10.0f}, 18.0f, 6.0f), torso, white.withAlpha(0.35f));
    const Vec2 head = body + Vec2{-26.0f, -4.0f};
    // Both feelers lean forward, to the left: relative to the head the tips end at x = -17 and x =
    // 1, 28 pixels above its centre.
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 root = head + Vec2{side * 4.0f - 2.0f, -14.0f};
        const Vec2 tip = root + Vec2{side * 5.0f - 6.0f, -14.0f};
        sketch.draw(Path::polyline({root, tip}, 2.0f), Rgba::hex(0x3e2723));
        sketch.draw(Path::circle(tip, 3.2f), Rgba::hex(0x3e2723));
    }
    // Drawn after the feelers so that the head covers their roots, which lie 14 to 15 pixels from
    // its centre, inside the radius of 17.
    sketch.draw(Path::circle(head, 17.0f), Rgba::hex(0xffd54f));
    drawFace(sketch, head + Vec2{-7.0f, -2.0f}, head + Vec2{5.0f, -2.0f}, 4.6f, head + Vec2{-3.0f, 8.0f}, 9.0f, true);
    sketch.plain(Path::ellipse(head + Vec2{8.0f, 7.0f}, 3.5f, 2.2f), cheek);
    // The near wing comes last, over the torso, and is turned 15 degrees further than the far one
    // so that both can be seen.
    sketch.draw(Path::ellipse(body + Vec2{14.0f, -22.0f} + Vec2{std::sin(wingAngle) * 6.0f, 0.0f}, 11.0f, 18.0f,
                              wingAngle + deg(35.0f)),
                wing);
    return canvas;
}

// The shell and face keep still in both poses; the movement lies in the pincers and the legs.
Canvas LevelPainter::crabFrame(int frame) {
    Canvas canvas(enemySize, enemySize);
    const Sketch sketch(canvas, Affine{}, lineWidth);
    const Rgba shell = Rgba::hex(0xf4511e);
    const Vec2 body{48.0f, 66.0f};
    // Half the angle of the gap in a pincer: 38 degrees leaves a gap of 76, and 10 leaves one of
    // 20.
    const float open = frame == 0 ? deg(38.0f) : deg(10.0f);
    const float legShift = frame == 0 ? 3.0f : -3.0f;
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const float x = body.x + side * (14.0f + 7.0f * static_cast<float>(i));
            // Neighbouring legs shift in opposite directions, and the factor side mirrors the
            // pattern, so the two halves of the crab stay symmetrical.
            const float shift = (i % 2 == 0 ? legShift : -legShift) * side;
            sketch.draw(
                Path::polyline({{x, 74.0f}, {x + side * 7.0f + shift, 82.0f}, {x + side * 9.0f + shift, 94.0f}}, 3.4f),
                shell.shaded(0.85f));
        }
    }
    for (float side : {-1.0f, 1.0f}) {
        // Arms up, each ending in a big pincer that snaps open and shut.
        const Vec2 shoulder = body + Vec2{side * 22.0f, -6.0f};
        const Vec2 claw = body + Vec2{side * 31.0f, -32.0f};
        // The arm ends 8 pixels below the claw's centre, well within its radius of 13, so the
        // pincer drawn next hides the joint.
        sketch.draw(Path::polyline({shoulder, shoulder + Vec2{side * 10.0f, -8.0f}, claw + Vec2{0.0f, 8.0f}}, 5.0f),
                    shell.shaded(0.9f));
        // A round pincer with a wedge cut out of its top: it reads as a claw at any size.
        const float heading = deg(-90.0f) + side * deg(20.0f);
        // The arc starts at one edge of the gap and runs the long way round to the other, 284
        // degrees when open and 340 when nearly shut.
        Path::Contour pincer = Path::arc(claw, 13.0f, 13.0f, heading + open, heading + 2.0f * pi - open);
        // A last point 3 pixels from the centre turns the gap into a wedge. Without it the polygon
        // would close with a straight chord and the claw would look like a cut-off disc.
        pincer.push_back(claw + Vec2{std::cos(heading), std::sin(heading)} * 3.0f);
        sketch.draw(Path::polygon(pincer), shell);
        sketch.plain(Path::ellipse(claw + Vec2{-2.0f, -10.0f}, 2.0f, 4.0f), white.withAlpha(0.5f));
    }
    for (float side : {-1.0f, 1.0f}) {
        // The tops lie at x = -13 and 5 relative to body, the same x that the eyes get in the
        // drawFace call below. Move both together, or the eyes leave their stalks.
        const Vec2 stalkTop = body + Vec2{side * 9.0f - 4.0f, -30.0f};
        sketch.draw(Path::capsule(body + Vec2{side * 8.0f - 4.0f, -14.0f}, stalkTop, 2.4f), shell.shaded(0.9f));
    }
    const Path shellPath = Path::ellipse(body, 30.0f, 18.0f);
    sketch.draw(shellPath, shell);
    sketch.clipped(Path::ellipse(body + Vec2{-6.0f, -9.0f}, 18.0f, 5.0f), shellPath, white.withAlpha(0.35f));
    // The underside in shade: a bar across the whole canvas from 8 pixels below the shell's
    // centre, cut to the shell by the clip.
    sketch.clipped(Path::rect(0.0f, body.y + 8.0f, 96.0f, 20.0f), shellPath, shell.shaded(0.85f));
    drawFace(sketch, body + Vec2{-13.0f, -31.0f}, body + Vec2{5.0f, -31.0f}, 5.5f, body + Vec2{-4.0f, 2.0f}, 12.0f,
             true);
    sketch.plain(Path::ellipse(body + Vec2{-18.0f, 4.0f}, 4.0f, 2.5f), cheek);
    sketch.plain(Path::ellipse(body + Vec2{10.0f, 4.0f}, 4.0f, 2.5f), cheek);
    return canvas;
}

Canvas LevelPainter::snowballFrame(int frame) {
    Canvas canvas(enemySize, enemySize);
    const Sketch sketch(canvas, Affine{}, lineWidth, 0.55f);
    const Vec2 c{48.0f, 57.0f};
    // A turn of 22.5 degrees is half the 45 degrees between two spikes. Going back to pose 0 then
    // looks like another half step, so two poses are enough for a steady roll to the left.
    const float roll = frame == 0 ? 0.0f : deg(-22.5f);
    // Icicle spikes all round: it rolls, and the spikes turn with it.
    Path ice;
    // The bases sit about 24.7 pixels from the centre, under the ball of radius 27, and the tips
    // reach 37, so 10 pixels show. Drawn first, with the ball on top of the bases.
    for (int i = 0; i < 8; ++i) {
        const float a = roll + static_cast<float>(i) * pi / 4.0f;
        const Vec2 d{std::cos(a), std::sin(a)};
        // d turned by a quarter: it spreads the base of the spike to both sides.
        const Vec2 side{-d.y, d.x};
        ice.add(Path::polygon({c + d * 24.0f + side * 6.0f, c + d * 37.0f, c + d * 24.0f - side * 6.0f}));
    }
    sketch.draw(ice, Rgba::hex(0x9ad8f5));
    const Path ball = Path::circle(c, 27.0f);
    sketch.draw(ball, Rgba::hex(0xf5fbff));
    // Shade on the lower right: the ball in a shade colour, then lit again but for a crescent.
    sketch.clipped(Path::circle(c + Vec2{8.0f, 10.0f}, 27.0f), ball, Rgba::hex(0xd6e8f8));
    sketch.clipped(Path::circle(c + Vec2{-4.0f, -4.0f}, 27.0f), ball, Rgba::hex(0xf5fbff));
    // The specks turn by twice the roll, 45 degrees, which is half of their 90-degree spacing, so
    // they loop in the same way as the spikes.
    for (int i = 0; i < 4; ++i) {
        const float a = roll * 2.0f + static_cast<float>(i) * pi / 2.0f + 0.5f;
        sketch.plain(Path::circle(c + Vec2{std::cos(a), std::sin(a)} * 18.0f, 2.2f), Rgba::hex(0xc5dcf0));
    }
    // The face ignores roll and stays upright while spikes and specks turn round it.
    drawFace(sketch, c + Vec2{-11.0f, -5.0f}, c + Vec2{5.0f, -5.0f}, 5.5f, c + Vec2{-3.0f, 9.0f}, 12.0f, true);
    sketch.plain(Path::ellipse(c + Vec2{-18.0f, 6.0f}, 4.0f, 2.5f), cheek);
    sketch.plain(Path::ellipse(c + Vec2{12.0f, 6.0f}, 4.0f, 2.5f), cheek);
    return canvas;
}

std::vector<Canvas> LevelPainter::hedgehog() { return {hedgehogFrame(0), hedgehogFrame(1)}; }
std::vector<Canvas> LevelPainter::bee() { return {beeFrame(0), beeFrame(1)}; }
std::vector<Canvas> LevelPainter::crab() { return {crabFrame(0), crabFrame(1)}; }
std::vector<Canvas> LevelPainter::snowball() { return {snowballFrame(0), snowballFrame(1)}; }

Canvas LevelPainter::heart() {
    Canvas canvas(72, 72);
    const Path shape = artKit::heart({36.0f, 38.0f}, 28.0f);
    // The shadow goes down first, so the heart covers all of it but what sticks out below.
    artKit::dropShadow(canvas, shape, 2.0f, 2, 0.25f);
    const Sketch sketch(canvas, Affine{}, 2.2f, 0.55f);
    sketch.draw(shape, Rgba::hex(0xf0394f));
    // The gradient repaints the heart's area over the flat red from the line before.
    canvas.fill(canvas.maskOf(shape), artKit::verticalGradient(12.0f, 66.0f, Rgba::hex(0xff6b7d), Rgba::hex(0xd81b3c)));
    sketch.plain(Path::ellipse({24.0f, 26.0f}, 7.0f, 4.5f, deg(-35.0f)), white.withAlpha(0.75f));
    sketch.plain(Path::circle({33.0f, 21.0f}, 2.0f), white.withAlpha(0.75f));
    return canvas;
}

std::vector<Canvas> LevelPainter::star() {
    std::vector<Canvas> frames;
    for (int k = 0; k < starFrameCount; ++k) {
        Canvas canvas(72, 72);
        // A half turn is a whole cycle for a symmetric star; its back is the same gold.
        const float turn = static_cast<float>(k) * pi / static_cast<float>(starFrameCount);
        // Signed on purpose: it runs from 1 through 0 at k = 4 to negative values, so the
        // highlights placed with it cross to the other side in the second half of the turn.
        const float facing = std::cos(turn);
        // At k = 4 the star is edge-on and would have no width; the floor of 0.1 keeps a thin
        // sliver to draw.
        const float squeeze = std::max(std::fabs(facing), 0.1f);
        const Vec2 c{36.0f, 37.0f};
        // How far the rim peeps out: 0 when the star faces us and 4 when edge-on. The sine is not
        // negative over a half turn, so the rim stays on the right.
        const float depth = 4.0f * std::sin(turn);
        const Sketch sketch(canvas, Affine{}, 2.0f, 0.55f);
        // The rim shows beside the face while the star is turned.
        sketch.draw(artKit::star(c + Vec2{depth, 0.0f}, 32.0f, 14.0f, squeeze), Rgba::hex(0xe09a00));
        const Path face = artKit::star(c, 32.0f, 14.0f, squeeze);
        // The face dims as it turns away, from full light down to 0.8 when edge-on.
        const float light = 0.8f + 0.2f * std::fabs(facing);
        sketch.draw(face, Rgba::hex(0xffc107).shaded(light));
        canvas.fill(canvas.maskOf(face), artKit::verticalGradient(6.0f, 66.0f, Rgba::hex(0xffe066).shaded(light),
                                                                  Rgba::hex(0xffb300).shaded(light)));
        sketch.plain(artKit::star(c + Vec2{-3.0f * facing, -3.0f}, 14.0f, 6.0f, squeeze), Rgba::hex(0xfff6c4, 0.7f));
        sketch.plain(Path::circle(c + Vec2{-9.0f * facing, -13.0f}, 2.4f * squeeze + 0.6f), white.withAlpha(0.9f));
        // Must stay the last step of the round: sketch draws into this canvas, and moving it hands
        // its contents to the list.
        frames.push_back(std::move(canvas));
    }
    return frames;
}

// Works in 216 x 288 units whatever the canvas size; place maps them to pixels. All the drawing
// goes through sketch, so nothing here may use canvas coordinates directly.
void LevelPainter::drawBalloon(Canvas& canvas, const Affine& place, float line, const BalloonColours& colours,
                               bool carriesPlayer) {
    const Sketch sketch(canvas, place, line);
    const float cx = 108.0f;
    const float cy = 100.0f;
    const float r = 96.0f;
    const float mouthY = 206.0f;
    const float mouthHalf = 26.0f;
    // Half the envelope's width at height y. Down to cy it is a circle; below, it narrows with the
    // square of t from 96 to 26 at the mouth. Halfway, at y = 153, it is 78.5. The square starts
    // flat, so the lower part joins the circle without a kink.
    const auto halfWidth = [&](float y) {
        if (y <= cy) {
            // The clamp keeps the square root off negative values from rounding near the top.
            return std::sqrt(std::max(0.0f, r * r - (cy - y) * (cy - y)));
        }
        const float t = (y - cy) / (mouthY - cy);
        return r + (mouthHalf - r) * t * t;
    };
    Path::Contour outline;
    // Down the right side and back up the left, so the points form one closed loop. The heights
    // run from 4 to 206 in steps of 2, which floats hold exactly, so the mouth is reached in both
    // passes.
    for (float y = cy - r; y <= mouthY; y += 2.0f) {
        outline.push_back({cx + halfWidth(y), y});
    }
    for (float y = mouthY; y >= cy - r; y -= 2.0f) {
        outline.push_back({cx - halfWidth(y), y});
    }
    const Path envelope = Path::polygon(outline);

    // Ropes, then the basket, then the envelope over the rope tops.
    const float basketTop = carriesPlayer ? 236.0f : 240.0f;
    // The player's basket is wider and its rim higher, which leaves room for a rider; the rope
    // ends below follow from these two values.
    const float basketHalf = carriesPlayer ? 50.0f : 30.0f;
    for (const auto& [from, to] : {std::pair{Vec2{cx - mouthHalf, mouthY}, Vec2{cx - basketHalf + 4.0f, basketTop}},
                                   std::pair{Vec2{cx + mouthHalf, mouthY}, Vec2{cx + basketHalf - 4.0f, basketTop}},
                                   std::pair{Vec2{cx - 9.0f, mouthY}, Vec2{cx - basketHalf * 0.35f, basketTop}},
                                   std::pair{Vec2{cx + 9.0f, mouthY}, Vec2{cx + basketHalf * 0.35f, basketTop}}}) {
        sketch.draw(Path::polyline({from, to}, 2.4f), Rgba::hex(0x8d6e63));
    }
    // The flame spans y 203 to 221, and the envelope painted later covers its tip above 206, so it
    // seems to burn into the mouth.
    if (carriesPlayer) {
        sketch.draw(Path::roundedRect({cx, 222.0f}, 20.0f, 10.0f, 3.0f), Rgba::hex(0x546e7a));
        sketch.draw(Path::ellipse({cx, 212.0f}, 6.0f, 9.0f), Rgba::hex(0xffb300));
        sketch.plain(Path::ellipse({cx, 214.0f}, 3.0f, 5.0f), Rgba::hex(0xfff59d));
    }
    drawBasket(sketch, cx, basketTop, basketHalf);

    sketch.draw(envelope, colours.a);
    // Gores: bands whose edges follow the envelope's curve, as if wrapped round a ball.
    constexpr int gores = 8;
    // Odd gores get the second colour and the rest keep the envelope's own. Equal angles go
    // through a sine, as on a ball seen from the side: gore 1 spans 0.22 of the half width at the
    // rim, gore 3 spans 0.38 near the middle.
    for (int i = 1; i < gores; i += 2) {
        const float u0 = std::sin(-pi / 2.0f + pi * static_cast<float>(i) / gores);
        const float u1 = std::sin(-pi / 2.0f + pi * static_cast<float>(i + 1) / gores);
        Path::Contour band;
        for (float y = cy - r; y <= mouthY; y += 2.0f) {
            band.push_back({cx + halfWidth(y) * u0, y});
        }
        for (float y = mouthY; y >= cy - r; y -= 2.0f) {
            band.push_back({cx + halfWidth(y) * u1, y});
        }
        sketch.clipped(Path::polygon(band), envelope, colours.b);
    }
    // A zig-zag belt round the widest part.
    Path::Contour zig;
    // 25 points 8 pixels apart, alternating between y = 112 and 124. The ends lie slightly outside
    // the envelope at that height, and the clip trims them.
    for (int i = 0; i <= 24; ++i) {
        const float x = cx - r + 2.0f * r * static_cast<float>(i) / 24.0f;
        zig.push_back({x, cy + 18.0f + (i % 2 == 0 ? -6.0f : 6.0f)});
    }
    sketch.clipped(Path::polyline(zig, 6.0f), envelope, colours.band);
    sketch.clipped(Path::ellipse({cx - 44.0f, cy - 46.0f}, 22.0f, 34.0f, deg(30.0f)), envelope, white.withAlpha(0.35f));
    sketch.clipped(Path::rect(0.0f, mouthY - 12.0f, 216.0f, 14.0f), envelope, colours.a.shaded(0.75f));
}

// Takes a ready Sketch, so the caller's transform and line width apply. The bottom is fixed at
// 286, and a higher rim therefore makes a deeper basket.
void LevelPainter::drawBasket(const Sketch& sketch, float cx, float basketTop, float basketHalf) {
    const float basketBottom = 286.0f;
    const Path basket =
        Path::roundedRect({cx, (basketTop + basketBottom) * 0.5f}, basketHalf * 2.0f, basketBottom - basketTop, 9.0f);
    const Rgba wicker = Rgba::hex(0xc68642);
    sketch.draw(basket, wicker);
    for (float y = basketTop + 10.0f; y < basketBottom; y += 9.0f) {
        sketch.clipped(Path::rect(0.0f, y, 216.0f, 2.0f), basket, wicker.shaded(0.72f));
    }
    for (float x = cx - basketHalf + 8.0f; x < cx + basketHalf; x += 12.0f) {
        sketch.clipped(Path::rect(x, basketTop, 2.0f, basketBottom - basketTop), basket, wicker.shaded(0.8f));
    }
    // The rim goes on last: it overhangs the basket by 4 pixels on both sides and covers the ends
    // of the ropes and the tops of the upright strips.
    sketch.draw(Path::roundedRect({cx, basketTop + 3.0f}, basketHalf * 2.0f + 8.0f, 9.0f, 4.5f), wicker.shaded(0.85f));
}

Canvas LevelPainter::balloon() {
    Canvas canvas(216, 288);
    drawBalloon(canvas, Affine{}, 2.4f, {Rgba::hex(0xef5350), Rgba::hex(0xffca28), Rgba::hex(0x42a5f5)}, true);
    return canvas;
}

Canvas LevelPainter::balloonBasket() {
    Canvas canvas(216, 288);
    drawBasket(Sketch(canvas, Affine{}, 2.4f), 108.0f, 236.0f, 50.0f);
    return canvas;
}

// The index wraps round, so 5 gives the same colours as 1. It must not be negative, since % keeps
// the sign and would point before the table.
Canvas LevelPainter::smallBalloon(int index) {
    static const BalloonColours schemes[smallBalloonCount] = {
        {Rgba::hex(0x42a5f5), Rgba::hex(0xffffff), Rgba::hex(0xffca28)},
        {Rgba::hex(0x66bb6a), Rgba::hex(0xfff176), Rgba::hex(0xef5350)},
        {Rgba::hex(0xab47bc), Rgba::hex(0xffb74d), Rgba::hex(0x4dd0e1)},
        {Rgba::hex(0xff7043), Rgba::hex(0x81d4fa), Rgba::hex(0xffffff)},
    };
    Canvas canvas(72, 108);
    // 288 units shrink to 104 pixels, which leaves 2 above and 2 below in the 108 of the canvas.
    const float scale = 104.0f / 288.0f;
    // Scaling applies first, then the shift that brings the centre line, 108, to x = 36. The
    // envelope then spans about 1.3 to 70.7 of the 72 pixels; the full 216 units would be 78 wide,
    // but their margins are empty.
    const Affine place = Affine::translation({36.0f - 108.0f * scale, 2.0f}) * Affine::scaling(scale, scale);
    drawBalloon(canvas, place, 1.3f, schemes[index % smallBalloonCount], false);
    return canvas;
}

Canvas LevelPainter::examStation() {
    Canvas canvas(144, 144);
    const Sketch sketch(canvas, Affine{}, 2.2f);
    const Rgba wood = Rgba::hex(0xb9793f);
    // Two legs and a little shelf, like a school lectern standing on the ground.
    for (float x : {46.0f, 98.0f}) {
        sketch.draw(Path::roundedRect({x, 118.0f}, 10.0f, 48.0f, 3.0f), wood.shaded(0.85f));
    }
    sketch.draw(Path::roundedRect({72.0f, 139.0f}, 84.0f, 9.0f, 4.0f), wood.shaded(0.75f));
    // The board hides the upper part of the legs, which begin at y = 94 while it reaches down to
    // 106.
    const Path board = Path::roundedRect({72.0f, 58.0f}, 124.0f, 96.0f, 16.0f);
    sketch.draw(board, wood);
    const Path face = Path::roundedRect({72.0f, 58.0f}, 106.0f, 78.0f, 10.0f);
    canvas.fill(canvas.maskOf(face), artKit::verticalGradient(20.0f, 97.0f, Rgba::hex(0x4fc3f7), Rgba::hex(0x2196f3)));
    sketch.clipped(Path::ellipse({40.0f, 28.0f}, 40.0f, 12.0f, deg(-12.0f)), face, white.withAlpha(0.25f));
    // The big question mark: a hook, a stem and a dot.
    Path::Contour hook = Path::arc({72.0f, 44.0f}, 15.0f, 14.0f, deg(-190.0f), deg(50.0f));
    // The arc ends at the lower right, and these two points lead it back to the middle and down,
    // so hook and stem are one unbroken line.
    hook.push_back({72.0f, 66.0f});
    hook.push_back({72.0f, 72.0f});
    Path mark = Path::polyline(hook, 11.0f);
    // The dot joins the same path, so the whole mark is drawn in a single call.
    mark.add(Path::circle({72.0f, 86.0f}, 6.5f));
    sketch.draw(mark, Rgba::hex(0xffeb3b));
    // Little stars on the corners say "something to win here".
    sketch.draw(artKit::star({26.0f, 26.0f}, 8.0f, 3.5f), Rgba::hex(0xffd54f));
    sketch.draw(artKit::star({118.0f, 90.0f}, 8.0f, 3.5f), Rgba::hex(0xffd54f));
    sketch.draw(Path::roundedRect({72.0f, 6.0f}, 30.0f, 10.0f, 5.0f), Rgba::hex(0xef5350));
    return canvas;
}

Canvas LevelPainter::movingGround() {
    Canvas canvas(144, 48);
    const Sketch sketch(canvas, Affine{}, 2.0f);
    const Rgba wood = Rgba::hex(0xc98a4b);
    // Two cross beams under a deck of logs, lashed with rope.
    for (float x : {30.0f, 114.0f}) {
        sketch.draw(Path::roundedRect({x, 34.0f}, 14.0f, 24.0f, 4.0f), wood.shaded(0.7f));
    }
    const Path deck = Path::roundedRect({72.0f, 17.0f}, 140.0f, 26.0f, 10.0f);
    // The deck covers the beams' upper ends: they begin at y = 22 and it reaches down to 30.
    sketch.draw(deck, wood);
    canvas.fill(canvas.maskOf(deck), artKit::verticalGradient(4.0f, 30.0f, Rgba::hex(0xe2a766), Rgba::hex(0xae6e34)));
    // Three seams 35 pixels apart divide the 140 of the deck into four equal logs.
    for (float x : {37.0f, 72.0f, 107.0f}) {
        sketch.clipped(Path::rect(x - 1.0f, 4.0f, 2.0f, 26.0f), deck, wood.shaded(0.6f));
    }
    sketch.clipped(Path::rect(0.0f, 5.0f, 144.0f, 3.0f), deck, Rgba::hex(0xf3c690));
    // The lashings sit at the x of the beams, 30 and 114, so change both lists together.
    for (float x : {30.0f, 114.0f}) {
        for (float dy : {-3.0f, 3.0f}) {
            sketch.plain(Path::polyline({{x - 8.0f, 17.0f + dy - 3.0f}, {x + 8.0f, 17.0f + dy + 3.0f}}, 2.2f),
                         Rgba::hex(0xe8d5a8));
        }
    }
    // Arrows on the beams hint that the raft moves.
    const Rgba arrow = Rgba::hex(0xffe082);
    // The arrows mirror each other about the middle: both tips lie 24 pixels from x = 72.
    sketch.draw(Path::polygon({{58.0f, 11.0f}, {48.0f, 17.0f}, {58.0f, 23.0f}}), arrow);
    sketch.draw(Path::polygon({{86.0f, 11.0f}, {96.0f, 17.0f}, {86.0f, 23.0f}}), arrow);
    return canvas;
}

}  // namespace assetgen
