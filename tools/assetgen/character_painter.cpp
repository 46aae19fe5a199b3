/*
 * Turns a pose and a clothes look into pixels by painting vector shapes back to front. frame()
 * chooses the side or the back view; both solve the two legs first, because the ground placement
 * is measured from their shoes, and only then build the sketch that maps figure units to pixels.
 * icon() uses a fixed placement instead and draws no legs. The limb, torso and head helpers
 * receive that sketch and just read look_, so the order of the calls decides what covers what
 * within a picture. Each shape also names the layer it belongs to: body, clothes or hair.
 */
#include "character_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Lengths are in figure units, before figureScale. A straight leg puts the ankle 17 + 16 = 33
// units below the hip in both views.
constexpr float thighLength = 17.0f;
constexpr float shinLength = 16.0f;
constexpr float headRadius = 21.0f;
constexpr float figureScale = 0.92f;  // about 110 pixels from sole to the top of the hair
// In pixels, not figure units: standOnGround divides it by figureScale before adding it to a
// figure coordinate.
constexpr float lineWidth = 1.35f;
// Brightness of the far arm, far leg and far pig-tail in the side view; their near counterparts
// are drawn at 1.0, which keeps overlapping limbs apart.
constexpr float farShade = 0.8f;

constexpr CharacterLayer body = CharacterLayer::body;
constexpr CharacterLayer clothes = CharacterLayer::clothes;
constexpr CharacterLayer hair = CharacterLayer::hair;

float deg(float d) { return d * pi / 180.0f; }

// Skin and hair are drawn white and take their colour from the tint, so the colour a child picks
// is the colour shown; darker strands give the hair its texture, as nothing can be lighter.
const Rgba skinColour = Rgba::hex(0xffffff);
const Rgba hairColour = Rgba::hex(0xffffff);
const Rgba hairStrand = Rgba{0.8f, 0.8f, 0.8f, 1.0f};
// Face details are dark on the body layer: the skin tint darkens them a little, never lightens.
const Rgba eyeColour = Rgba::hex(0x3b2314);
const Rgba mouthColour = Rgba::hex(0x9c2f3a);
const Rgba tongueColour = Rgba::hex(0xf28b95);
const Rgba cheekColour = Rgba::hex(0xff7f8a, 0.45f);
const Rgba white = Rgba::hex(0xffffff);

// Ten points, 36 degrees apart, alternate between the two radii. The first lies at -90 degrees,
// which is straight up because y points down, so the star stands with one tip on top.
Path star(Vec2 c, float outer, float inner) {
    Path::Contour points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = -pi / 2.0f + static_cast<float>(i) * pi / 5.0f;
        points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Path::polygon(points);
}

// Two overlapping circles form the lobes and a downward triangle the point, all in one path so
// that they are painted as one shape. With size 3.6 the tip lies 1.1 * 3.6 = 3.96 below c.
Path heart(Vec2 c, float size) {
    Path p = Path::circle(c + Vec2{-size * 0.5f, -size * 0.25f}, size * 0.55f);
    p.add(Path::circle(c + Vec2{size * 0.5f, -size * 0.25f}, size * 0.55f));
    p.add(Path::polygon({c + Vec2{-size * 1.02f, 0.0f}, c + Vec2{size * 1.02f, 0.0f}, c + Vec2{0.0f, size * 1.1f}}));
    return p;
}

Path bolt(Vec2 c, float size) {
    const float s = size;
    return Path::polygon({c + Vec2{0.9f * s, -1.6f * s}, c + Vec2{-0.8f * s, 0.2f * s}, c + Vec2{0.0f, 0.2f * s},
                          c + Vec2{-0.9f * s, 1.6f * s}, c + Vec2{0.8f * s, -0.3f * s}, c + Vec2{0.0f, -0.3f * s}});
}

// Keeps the order of the offsets, since the points are the successive corners of an outline. The
// head methods use it to write hairlines relative to the head centre.
Path::Contour offsetPoints(Vec2 origin, std::initializer_list<Vec2> offsets) {
    Path::Contour out;
    for (const Vec2& o : offsets) {
        out.push_back(origin + o);
    }
    return out;
}

void append(Path::Contour& to, const Path::Contour& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

CharacterPainter::CharacterPainter(CharacterLook look) : look_(look) {}

// Solves the leg from the hip down. Both angles are in radians, with 0 hanging straight down and
// positive values swinging towards +x, the way the figure faces.
CharacterPainter::Leg CharacterPainter::sideLeg(Vec2 hip, float thigh, float knee) const {
    Leg leg;
    leg.hip = hip;
    leg.knee = hip + hangingDirection(thigh) * thighLength;
    // The knee angle is relative to the thigh and bends the shin backwards: a thigh at 0.5 with a
    // knee of 0.3 leaves the shin at 0.2, and the shoe then turns by -0.11.
    const float shin = thigh - knee;
    leg.ankle = leg.knee + hangingDirection(shin) * shinLength;
    // Toes lift when the shin points forward (heel strike) and drop when it trails (push off).
    const float shoeAngle = -0.55f * shin;
    // The offset is rotated with the shoe, so the sole pivots about the ankle and the toe end
    // stays ahead of it at any tilt.
    const Vec2 centre = leg.ankle + Affine::rotation(shoeAngle).apply({3.8f, 3.4f});
    leg.shoe = Path::roundedRect(centre, 16.0f, 8.6f, 4.2f, shoeAngle);
    leg.shoe.add(Path::circle(centre + Affine::rotation(shoeAngle).apply({4.2f, -0.6f}), 4.6f));
    return leg;
}

// lift 0 is a straight leg and 1 a fully raised knee; side is -1 for the left leg and 1 for the
// right. At lift 1 the knee is 17 * 0.45 = 7.65 below the hip and the ankle another 16 * 0.8 =
// 12.8, so the foot rises from 33 to 20.45 units below the hip.
CharacterPainter::Leg CharacterPainter::backLeg(Vec2 hip, float lift, float side) const {
    Leg leg;
    leg.hip = hip;
    // Seen from behind a raised knee foreshortens the leg and turns slightly outwards.
    leg.knee = hip + Vec2{side * 2.2f * lift, thighLength * (1.0f - 0.55f * lift)};
    leg.ankle = leg.knee + Vec2{-side * 0.8f * lift, shinLength * (1.0f - 0.2f * lift)};
    leg.shoe = Path::roundedRect(leg.ankle + Vec2{0.0f, 3.6f}, 11.5f, 8.2f, 4.0f);
    return leg;
}

// Both legs must be solved before this is called, as the result depends on their shoe outlines.
// Whichever foot is lower carries the figure, so the body rises and sinks through a walk without
// the pose storing a height.
Affine CharacterPainter::standOnGround(const Leg& a, const Leg& b) const {
    // Starts below any real coordinate; since y points down, the largest y is the lowest point.
    float lowest = -1e9f;
    for (const Leg* leg : {&a, &b}) {
        for (const Path::Contour& c : leg->shoe.contours()) {
            for (const Vec2& p : c) {
                lowest = std::max(lowest, p.y);
            }
        }
    }
    // The outline reaches below the shoe path, so its width is added in figure units (1.35 / 0.92,
    // about 1.47); without it the line under the sole would be cut off by the frame.
    const float lineInFigure = lineWidth / figureScale;
    // Read from right to left: lift the sole to y = 0, scale, then move to the frame. The sole's
    // outline ends at pixel 127.95 and the point between the hips lands at x = 62, two pixels left
    // of the middle.
    return Affine::translation({static_cast<float>(frameSize) * 0.5f - 2.0f, static_cast<float>(frameSize) - 0.05f}) *
           Affine::scaling(figureScale, figureScale) * Affine::translation({0.0f, -(lowest + lineInFigure)});
}

// The drawing methods know one direction only. A mirrored pose is drawn like any other and the
// finished picture is flipped afterwards, so no helper has to handle the opposite facing.
CharacterLayers CharacterPainter::frame(const CharacterPose& pose, bool layered, LayerTints tints) const {
    CharacterLayers layers(frameSize, layered, tints);
    if (pose.view == CharacterPose::View::side) {
        drawSide(layers, pose);
    } else {
        drawBack(layers, pose);
    }
    if (pose.mirrored) {
        layers.mirror();
    }
    return layers;
}

// Paints from the skin outwards: bare leg, cloth, sock, shoe. Skirts and dresses add nothing here,
// because the torso methods, called after the legs, paint the skirt over the thighs.
void CharacterPainter::drawLeg(const CharacterSketch& sketch, const Leg& leg, float shade) const {
    // The bare leg is always there, so one body picture fits every set of clothes; trousers
    // are wider and cover it with their outline.
    const Rgba skin = skinColour.shaded(shade);
    sketch.drawGroup(
        {{Path::capsule(leg.knee, leg.ankle, 4.3f), skin, body}, {Path::capsule(leg.hip, leg.knee, 4.7f), skin, body}});
    const Rgba cloth = look_.lower.shaded(shade);
    switch (look_.bottom) {
        case CharacterLook::Bottom::trousers:
            sketch.drawGroup({{Path::capsule(leg.knee, leg.ankle, 5.2f), cloth, clothes},
                              {Path::capsule(leg.hip, leg.knee, 5.8f), cloth, clothes}});
            break;
        case CharacterLook::Bottom::shorts: {
            // The hem sits 60 percent down the thigh, 10.2 units from the hip on a side-view leg,
            // and follows the thigh's direction in any pose.
            const Vec2 hem = leg.hip + (leg.knee - leg.hip) * 0.6f;
            sketch.draw(Path::capsule(leg.hip, hem, 6.2f), cloth, clothes);
            break;
        }
        case CharacterLook::Bottom::skirt:
        case CharacterLook::Bottom::dress:
            break;
    }
    // Trousers reach the ankle and would hide a sock, so it is skipped for them. It covers the
    // lowest 28 percent of the shin and is slightly wider than the bare leg (4.7 against 4.3), so
    // no skin shows at its edges.
    if (look_.bottom != CharacterLook::Bottom::trousers) {
        const Vec2 sockTop = leg.ankle + (leg.knee - leg.ankle) * 0.28f;
        sketch.draw(Path::capsule(sockTop, leg.ankle, 4.7f), look_.socks.shaded(shade), clothes);
    }
    // Last, so that the shoe covers the open end of the sock or trouser leg.
    sketch.draw(leg.shoe, look_.shoes.shaded(shade), clothes);
}

// upper and fore are both absolute hanging angles. fore is not relative to the upper arm, so a
// caller holding an elbow bend has to add it to the upper angle first, as drawSide does.
void CharacterPainter::drawArm(const CharacterSketch& sketch, Vec2 shoulder, float upper, float fore, float upperLength,
                               float foreLength, float shade) const {
    const Vec2 elbow = shoulder + hangingDirection(upper) * upperLength;
    const Vec2 wrist = elbow + hangingDirection(fore) * foreLength;
    // The hand's centre lies 2.2 units beyond the wrist in the forearm's direction, so the visible
    // arm is longer than upperLength + foreLength.
    const Vec2 hand = wrist + hangingDirection(fore) * 2.2f;
    const Rgba skin = skinColour.shaded(shade);
    const Rgba cloth = look_.shirt.shaded(shade);
    sketch.drawGroup(
        {{Path::capsule(elbow, wrist, 3.9f), skin, body}, {Path::capsule(shoulder, elbow, 4.1f), skin, body}});
    // Long sleeves follow both arm segments. A short one ends halfway down the upper arm, 6.25
    // units along an arm of 12.5, and is wider (5.6 against 4.8), so it stands off the arm.
    if (look_.longSleeves) {
        sketch.drawGroup({{Path::capsule(elbow, wrist, 4.4f), cloth, clothes},
                          {Path::capsule(shoulder, elbow, 4.8f), cloth, clothes}});
    } else {
        sketch.draw(Path::capsule(shoulder, shoulder + hangingDirection(upper) * (upperLength * 0.5f), 5.6f), cloth,
                    clothes);
    }
    sketch.draw(Path::circle(hand, 4.6f), skin, body);
}

// Figure coordinates here are fixed: the torso does not lean or move with the pose, and the legs
// and arms are placed to meet it.
void CharacterPainter::drawSideTorso(const CharacterSketch& sketch) const {
    const Path torso = Path::roundedRect({1.0f, -17.0f}, 23.0f, 32.0f, 9.0f);
    // Under the clothes, so that no sliver between two garments ever shows the background.
    sketch.plain(Path::roundedRect({1.0f, -17.0f}, 19.0f, 28.0f, 8.0f), skinColour, body);
    const Rgba shirt = look_.shirt;
    if (look_.bottom == CharacterLook::Bottom::trousers || look_.bottom == CharacterLook::Bottom::shorts) {
        // The hip part spans y -8.5 to 3.5 and the torso ends at -1, so painting the shirt second
        // lets it hang over the waistband. Swapping the two would tuck it in.
        sketch.draw(Path::roundedRect({0.5f, -2.5f}, 21.0f, 12.0f, 5.0f), look_.lower, clothes);
        sketch.draw(torso, shirt, clothes);
    } else {
        const Path skirt = Path::polygon(
            {{-11.0f, -9.0f}, {12.5f, -9.0f}, {18.0f, 9.0f}, {15.0f, 12.5f}, {-13.5f, 12.5f}, {-16.5f, 9.0f}});
        if (look_.bottom == CharacterLook::Bottom::dress) {
            // The dress paints its bodice over the skirt, whereas the separate skirt further down
            // is painted over the shirt. That order makes one read as a single garment and the
            // other as a tucked-in shirt.
            sketch.drawGroup({{skirt, look_.lower, clothes}, {torso, shirt, clothes}});
            if (look_.emblem == CharacterLook::Emblem::dots) {
                // Dots are needed on both halves of a dress: once cut to the skirt here and once
                // cut to the torso at the end of the method. Both calls use the same fixed grid,
                // so the pattern runs on across the waist.
                drawEmblem(sketch, {8.0f, -19.0f}, skirt);
            }
            // The belt is a plain band from y -10 to -6, wider than the body, and takes its
            // rounded ends from being clipped to the torso.
            sketch.clipped(Path::rect(-20.0f, -10.0f, 40.0f, 4.0f), torso, look_.accent, clothes);
            // The white collar belongs to the clothes layer; on the body layer the skin tint would
            // colour it.
            sketch.draw(Path::ellipse({9.0f, -31.0f}, 5.0f, 3.0f, deg(20.0f)), white, clothes);
        } else {
            sketch.draw(torso, shirt, clothes);
            sketch.draw(skirt, look_.lower, clothes);
            sketch.plain(Path::polyline({{-14.5f, 8.5f}, {16.5f, 8.5f}}, 1.2f), look_.lower.shaded(0.75f), clothes);
        }
    }
    drawEmblem(sketch, {8.0f, -19.0f}, torso);
}

// Serves two callers: the climbing view with back set and width 27, and the icon without it and
// with width 30. The belt and stripe bands span x -20 to 20, so a torso wider than 40 would show
// their ends.
void CharacterPainter::drawFrontTorso(const CharacterSketch& sketch, bool back, float width) const {
    const Path torso = Path::roundedRect({0.0f, -17.0f}, width, 32.0f, 10.0f);
    sketch.plain(Path::roundedRect({0.0f, -17.0f}, width - 4.0f, 28.0f, 9.0f), skinColour, body);
    if (look_.bottom == CharacterLook::Bottom::trousers || look_.bottom == CharacterLook::Bottom::shorts) {
        sketch.draw(Path::roundedRect({0.0f, -2.5f}, width - 2.0f, 12.0f, 5.0f), look_.lower, clothes);
        sketch.draw(torso, look_.shirt, clothes);
    } else {
        const float w = width * 0.5f;
        // The skirt is derived from the torso width so that it flares by the same amount at any
        // size: for width 27 the waist is at x = 12 on either side and the widest point at 18.5.
        const Path skirt = Path::polygon({{-w + 1.5f, -9.0f},
                                          {w - 1.5f, -9.0f},
                                          {w + 5.0f, 9.0f},
                                          {w + 2.0f, 12.5f},
                                          {-w - 2.0f, 12.5f},
                                          {-w - 5.0f, 9.0f}});
        if (look_.bottom == CharacterLook::Bottom::dress) {
            sketch.drawGroup({{skirt, look_.lower, clothes}, {torso, look_.shirt, clothes}});
            if (look_.emblem == CharacterLook::Emblem::dots) {
                drawEmblem(sketch, {0.0f, -18.0f}, skirt);
            }
            sketch.clipped(Path::rect(-20.0f, -10.0f, 40.0f, 4.0f), torso, look_.accent, clothes);
            // The knot of the belt, centred on the band at y = -8, belongs to the back view alone.
            if (back) {
                sketch.draw(Path::circle({0.0f, -8.0f}, 2.6f), look_.accent, clothes);
            }
        } else {
            sketch.draw(torso, look_.shirt, clothes);
            sketch.draw(skirt, look_.lower, clothes);
        }
    }
    // Decides what is visible from each side. Stripes and dots go round the whole garment and
    // appear on both; a hood shows its cloth at the back and its front details in the front view;
    // a star, heart, flower or bolt is left out at the back.
    if (look_.emblem == CharacterLook::Emblem::hood && back) {
        // Seen from behind the hood hangs between the shoulders.
        sketch.draw(Path::roundedRect({0.0f, -26.0f}, 16.0f, 12.0f, 6.0f), look_.shirt.shaded(0.88f), clothes);
    } else if (look_.emblem == CharacterLook::Emblem::stripes || look_.emblem == CharacterLook::Emblem::dots) {
        drawEmblem(sketch, {0.0f, -18.0f}, torso);
    } else if (!back) {
        drawEmblem(sketch, {0.0f, -18.0f}, torso);
    }
}

// torso is the shape that stripes and dots are clipped to, and can also be a skirt. Those two
// ignore centre and use fixed figure coordinates; the other emblems ignore torso and are placed
// around centre.
void CharacterPainter::drawEmblem(const CharacterSketch& sketch, Vec2 centre, const Path& torso) const {
    switch (look_.emblem) {
        case CharacterLook::Emblem::none:
            break;
        case CharacterLook::Emblem::star:
            sketch.draw(star(centre, 5.5f, 2.4f), look_.accent, clothes);
            break;
        case CharacterLook::Emblem::heart:
            sketch.draw(heart(centre, 3.6f), look_.accent, clothes);
            break;
        case CharacterLook::Emblem::bolt:
            sketch.draw(bolt(centre + Vec2{0.0f, 1.0f}, 3.6f), look_.accent, clothes);
            break;
        case CharacterLook::Emblem::flower:
            // Five petals 72 degrees apart sit 2.6 units from the centre. The middle is painted
            // after them and covers the place where they meet.
            for (int i = 0; i < 5; ++i) {
                const float a = static_cast<float>(i) * 2.0f * pi / 5.0f;
                sketch.plain(Path::circle(centre + Vec2{std::cos(a), std::sin(a)} * 2.6f, 2.2f), look_.accent, clothes);
            }
            sketch.plain(Path::circle(centre, 1.6f), Rgba::hex(0xff8f00), clothes);
            break;
        case CharacterLook::Emblem::stripes:
            // Bands start at y -29, -23, -17, -11 and -5. The last ends at -2.2, just above the
            // torso's lower edge at -1.
            for (int i = 0; i < 5; ++i) {
                sketch.clipped(Path::rect(-20.0f, -29.0f + 6.0f * static_cast<float>(i), 40.0f, 2.8f), torso,
                               look_.accent, clothes);
            }
            break;
        case CharacterLook::Emblem::dots: {
            // A fixed scatter across the whole garment, cut to the shape it is given.
            Path dots;
            for (int row = 0; row < 8; ++row) {
                for (int col = 0; col < 8; ++col) {
                    // Odd rows shift by half a column, 3.25 units, to stagger the pattern. The
                    // grid reaches from y -33 to 9 and from x -21 to 27.75, enough for the torso
                    // and the flared skirt together; a longer garment would need more rows.
                    const float x = -21.0f + 6.5f * static_cast<float>(col) + (row % 2 == 0 ? 0.0f : 3.25f);
                    const float y = -33.0f + 6.0f * static_cast<float>(row);
                    dots.add(Path::circle({x, y}, 1.5f));
                }
            }
            sketch.clipped(dots, torso, look_.accent, clothes);
            break;
        }
        // Just the front details: a panel low on the chest and one cord. The hood itself is
        // painted by the callers, since its shape and its place in the painting order differ
        // between the views.
        case CharacterLook::Emblem::hood:
            sketch.draw(Path::roundedRect(centre + Vec2{0.0f, 9.0f}, 10.0f, 6.0f, 2.5f), look_.shirt.shaded(0.9f),
                        clothes);
            sketch.plain(Path::polyline({centre + Vec2{4.0f, -10.0f}, centre + Vec2{4.5f, 5.0f}}, 1.0f), look_.accent,
                         clothes);
            break;
    }
}

// lashSide is -1 or 1 and points away from the other eye, so a pair is drawn with opposite signs.
// The sparkle ignores it and sits up and to the right in both eyes, as if lit from one side.
void CharacterPainter::drawEye(const CharacterSketch& sketch, Vec2 c, float rx, float ry, float lashSide) const {
    sketch.plain(Path::ellipse(c, rx, ry), eyeColour, body);
    // The sparkle keeps its white on any skin: it lies on the clothes layer, above the tinted body.
    sketch.plain(Path::circle(c + Vec2{rx * 0.35f, -ry * 0.4f}, rx * 0.42f), white, clothes);
    if (girl()) {
        // Two lashes on the outer corner make the girl's face read at a glance.
        const Vec2 top = c + Vec2{lashSide * rx * 0.7f, -ry * 0.75f};
        sketch.plain(Path::polyline({top, top + Vec2{lashSide * 2.4f, -1.8f}}, 1.1f), eyeColour, body);
        const Vec2 side = c + Vec2{lashSide * rx * 0.95f, -ry * 0.2f};
        sketch.plain(Path::polyline({side, side + Vec2{lashSide * 2.6f, -0.4f}}, 1.1f), eyeColour, body);
    }
}

// tie and tip must differ, because the distance between them is a divisor. The callers pass fixed
// non-zero offsets, and rotating them by the swing keeps their length.
void CharacterPainter::drawPigtail(const CharacterSketch& sketch, Vec2 tie, Vec2 tip, float shade) const {
    const Vec2 d = tip - tie;
    const float length = d.length();
    const float angle = std::atan2(d.y, d.x);
    const Rgba h = hairColour.shaded(shade);
    sketch.drawGroup({{Path::ellipse(tie + d * 0.5f, length * 0.5f + 1.5f, 5.4f, angle), h, hair},
                      {Path::circle(tie, 4.6f), h, hair},
                      {Path::circle(tip - d * (3.0f / length), 3.6f), h, hair}});
    sketch.plain(Path::polyline({tie + d * 0.45f, tie + d * 0.8f}, 1.0f), hairColour.shaded(shade * 0.75f), hair);
}

void CharacterPainter::drawBow(const CharacterSketch& sketch, Vec2 c, float angle) const {
    // Every set of the girl's clothes has its bows in the same place, only their colour changes,
    // so the hair picture under them is the same for all of them.
    const Affine turn = Affine::rotation(angle);
    const Rgba bow = look_.bow;
    // The two loops lie 3.6 units either side of c along the turned axis and tilt 0.35 radians in
    // opposite directions; the knot painted afterwards hides where they meet.
    sketch.drawGroup({{Path::ellipse(c + turn.apply({-3.6f, 0.0f}), 3.8f, 2.6f, angle + 0.35f), bow, clothes},
                      {Path::ellipse(c + turn.apply({3.6f, 0.0f}), 3.8f, 2.6f, angle - 0.35f), bow, clothes}});
    sketch.draw(Path::circle(c, 1.9f), bow.shaded(0.85f), clothes);
}

void CharacterPainter::drawSideHead(const CharacterSketch& sketch, Vec2 hc, float tailSwing) const {
    const float r = headRadius;
    // The far pig-tail has to come before the head, which then covers its root. The near one
    // follows after the face, with its bow on top.
    if (girl()) {
        const Vec2 farTie = hc + Vec2{-13.0f, -9.0f};
        drawPigtail(sketch, farTie, farTie + Affine::rotation(tailSwing).apply({-12.0f, 19.0f}), farShade);
    }
    // The small circle at the face's front edge is the nose; grouping it with the head makes the
    // two one profile.
    sketch.drawGroup(
        {{Path::circle(hc, r), skinColour, body}, {Path::circle(hc + Vec2{r - 0.8f, 3.5f}, 3.0f), skinColour, body}});

    // Hair: a cap over the top and the back of the head, its front edge cut into a fringe.
    const float hr = r + 2.2f;
    Path::Contour cap;
    if (girl()) {
        // The contour runs in one direction: from the forehead over the top to the back of the
        // head, then forward again along the hairline. Points added in another order would make
        // the outline cross itself.
        cap = Path::arc(hc, hr, hr, deg(-16.0f), deg(-212.0f));
        append(cap, offsetPoints(hc, {{-12.0f, 13.0f}, {-8.0f, 4.0f}, {-4.0f, -4.0f}, {-1.0f, -6.5f}}));
        const float xs[] = {1.0f, 6.0f, 11.0f, 16.0f};
        for (float x : xs) {
            // Each lock of the fringe is a half circle from left to right that bulges downwards.
            // It is 5.2 wide at a spacing of 5, so neighbours touch, and the last ends at x =
            // 21.1, close to where the cap began.
            append(cap, Path::arc(hc + Vec2{x + 2.5f, -7.5f}, 2.6f, 2.4f, deg(180.0f), deg(0.0f)));
        }
    } else {
        cap = Path::arc(hc, hr, hr, deg(-22.0f), deg(-208.0f));
        append(cap, offsetPoints(hc, {{-10.0f, 6.0f},
                                      {-7.0f, -3.0f},
                                      {-1.0f, -8.0f},
                                      {3.0f, -7.5f},
                                      {6.0f, -11.5f},
                                      {9.0f, -8.0f},
                                      {12.5f, -12.0f},
                                      {15.5f, -8.5f},
                                      {19.0f, -11.0f}}));
    }
    Path hairPath = Path::polygon(cap);
    if (!girl()) {
        hairPath.add(Path::polygon(offsetPoints(hc, {{-6.0f, -20.0f}, {-2.0f, -27.5f}, {3.0f, -21.0f}})));
        hairPath.add(Path::polygon(offsetPoints(hc, {{-14.0f, -14.0f}, {-15.0f, -23.0f}, {-6.0f, -20.0f}})));
    }
    sketch.draw(hairPath, hairColour, hair);
    sketch.plain(Path::polyline({hc + Vec2{-8.0f, -14.0f}, hc + Vec2{2.0f, -18.0f}}, 1.6f), hairStrand, hair);

    // Ear, then the face turned three quarters towards +x.
    if (!girl()) {
        sketch.draw(Path::ellipse(hc + Vec2{-4.0f, 3.0f}, 3.8f, 4.8f), skinColour, body);
        sketch.plain(Path::polyline(Path::arc(hc + Vec2{-4.0f, 3.0f}, 1.6f, 2.4f, deg(-60.0f), deg(80.0f)), 0.9f),
                     skinColour.shaded(0.7f), body);
    }
    drawEye(sketch, hc + Vec2{5.5f, 0.5f}, 2.7f, 3.8f, -1.0f);
    drawEye(sketch, hc + Vec2{15.0f, 0.0f}, 2.3f, 3.6f, 1.0f);
    // Eyebrows take the hair colour.
    sketch.plain(Path::polyline(Path::arc(hc + Vec2{5.5f, -4.5f}, 3.0f, 1.6f, deg(-145.0f), deg(-35.0f)), 1.1f),
                 hairColour.shaded(0.7f), hair);
    sketch.plain(Path::polyline(Path::arc(hc + Vec2{15.0f, -5.0f}, 2.6f, 1.6f, deg(-145.0f), deg(-35.0f)), 1.1f),
                 hairColour.shaded(0.7f), hair);
    sketch.plain(Path::ellipse(hc + Vec2{2.0f, 7.5f}, 3.4f, 2.3f), cheekColour, body);
    sketch.plain(Path::ellipse(hc + Vec2{17.5f, 7.0f}, 1.8f, 2.0f), cheekColour, body);
    // The half arc from 0 to pi is the lower half, as y points down; closing it as a polygon gives
    // the straight upper lip of an open smile.
    const Path mouthPath = Path::polygon(Path::arc(hc + Vec2{11.5f, 9.0f}, 5.0f, 4.2f, 0.0f, pi));
    sketch.draw(mouthPath, mouthColour, body);
    // The tongue reaches down to 15.2 below the head centre while the mouth ends at 13.2, so
    // clipping cuts it to the curve of the lower lip.
    sketch.clipped(Path::ellipse(hc + Vec2{11.5f, 13.0f}, 3.4f, 2.2f), mouthPath, tongueColour, body);

    if (girl()) {
        const Vec2 tie = hc + Vec2{-15.0f, -3.0f};
        drawPigtail(sketch, tie, tie + Affine::rotation(tailSwing).apply({-9.0f, 22.0f}), 1.0f);
        drawBow(sketch, tie + Vec2{0.5f, -1.5f}, deg(-70.0f));
    }
}

void CharacterPainter::drawEars(const CharacterSketch& sketch, Vec2 hc) const {
    for (float side : {-1.0f, 1.0f})
        sketch.draw(Path::ellipse(hc + Vec2{side * (headRadius + 0.5f), 3.0f}, 3.6f, 4.8f), skinColour, body);
}

// Ears, head, hair, then pig-tails: each step covers the inner edge of the one before. There is no
// face, and the hair closes well below the head's centre instead of ending in a fringe.
void CharacterPainter::drawBackHead(const CharacterSketch& sketch, Vec2 hc, float tailSwing) const {
    const float r = headRadius;
    drawEars(sketch, hc);
    sketch.draw(Path::circle(hc, r), skinColour, body);
    const float hr = r + 2.2f;
    Path::Contour cap;
    if (girl()) {
        // From 150 to 390 degrees the arc passes 270, the top of the head, and ends on the right.
        // The hairline points therefore run from right to left to close the shape.
        cap = Path::arc(hc, hr, hr, deg(150.0f), deg(390.0f));
        append(cap, offsetPoints(hc, {{14.0f, 15.0f}, {5.0f, 17.5f}, {-5.0f, 17.5f}, {-14.0f, 15.0f}}));
    } else {
        cap = Path::arc(hc, hr, hr, deg(162.0f), deg(378.0f));
        append(
            cap,
            offsetPoints(
                hc, {{15.0f, 11.0f}, {9.0f, 14.5f}, {3.0f, 13.0f}, {-3.0f, 14.5f}, {-9.0f, 13.0f}, {-15.0f, 11.0f}}));
    }
    Path hairPath = Path::polygon(cap);
    if (!girl()) {
        hairPath.add(Path::polygon(offsetPoints(hc, {{-5.0f, -21.0f}, {-1.0f, -28.0f}, {4.0f, -21.0f}})));
    }
    sketch.draw(hairPath, hairColour, hair);
    // A crown swirl and a few strands tell the back of the head from the face at a glance.
    const Rgba strand = hairColour.shaded(0.72f);
    sketch.plain(Path::polyline(Path::arc(hc + Vec2{2.0f, -9.0f}, 4.0f, 3.0f, deg(180.0f), deg(430.0f)), 1.3f), strand,
                 hair);
    sketch.plain(Path::polyline({hc + Vec2{-9.0f, -2.0f}, hc + Vec2{-10.0f, 8.0f}}, 1.2f), strand, hair);
    sketch.plain(Path::polyline({hc + Vec2{9.0f, -2.0f}, hc + Vec2{10.0f, 8.0f}}, 1.2f), strand, hair);
    sketch.plain(Path::polyline(Path::arc(hc, hr - 3.5f, hr - 3.5f, deg(215.0f), deg(250.0f)), 1.5f), hairStrand, hair);
    if (girl()) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 tie = hc + Vec2{side * 18.0f, -4.0f};
            // Multiplying the swing by side turns the two tails in opposite directions, so they
            // stay mirror images of each other. The side view passes the swing unchanged to both.
            drawPigtail(sketch, tie, tie + Affine::rotation(side * tailSwing).apply({side * 3.5f, 21.0f}), 1.0f);
            drawBow(sketch, tie + Vec2{-side * 0.5f, -1.5f}, side * deg(-60.0f));
        }
    }
}

// Takes no swing, since just the still icon uses it. Pig-tails are painted before the head so that
// they come out from behind it, while their bows wait until the hair is done.
void CharacterPainter::drawFrontHead(const CharacterSketch& sketch, Vec2 hc) const {
    const float r = headRadius;
    if (girl()) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 tie = hc + Vec2{side * 19.0f, -5.0f};
            drawPigtail(sketch, tie, tie + Vec2{side * 10.0f, 20.0f}, 1.0f);
        }
    }
    if (!girl()) {
        // The girl's pig-tails hang over her ears.
        drawEars(sketch, hc);
    }
    sketch.draw(Path::circle(hc, r), skinColour, body);
    const float hr = r + 2.2f;
    Path::Contour cap;
    if (girl()) {
        cap = Path::arc(hc, hr, hr, deg(168.0f), deg(372.0f));
        append(cap, offsetPoints(hc, {{18.0f, -2.0f}}));
        // Here the cap arc ends on the right, so the locks go from right to left and their arcs
        // run from 0 to 180 degrees, the reverse of the side view. x takes the values 13, 6.5, 0,
        // -6.5 and -13.
        for (float x = 13.0f; x > -16.0f; x -= 6.5f) {
            append(cap, Path::arc(hc + Vec2{x, -8.0f}, 3.2f, 3.0f, deg(0.0f), deg(180.0f)));
        }
        append(cap, offsetPoints(hc, {{-18.0f, -2.0f}}));
    } else {
        cap = Path::arc(hc, hr, hr, deg(192.0f), deg(348.0f));
        append(cap, offsetPoints(hc, {{16.0f, -9.0f},
                                      {12.0f, -13.0f},
                                      {7.5f, -9.0f},
                                      {3.0f, -13.5f},
                                      {-1.5f, -9.0f},
                                      {-6.0f, -13.0f},
                                      {-10.5f, -9.0f},
                                      {-15.0f, -12.0f},
                                      {-18.0f, -8.0f}}));
    }
    Path hairPath = Path::polygon(cap);
    if (!girl()) {
        hairPath.add(Path::polygon(offsetPoints(hc, {{-4.0f, -21.0f}, {0.0f, -28.0f}, {5.0f, -21.0f}})));
    }
    sketch.draw(hairPath, hairColour, hair);
    if (girl()) {
        drawBow(sketch, hc + Vec2{-18.0f, -7.0f}, deg(60.0f));
        drawBow(sketch, hc + Vec2{18.0f, -7.0f}, deg(-60.0f));
    }
    drawEye(sketch, hc + Vec2{-7.5f, 0.5f}, 2.8f, 3.9f, -1.0f);
    drawEye(sketch, hc + Vec2{7.5f, 0.5f}, 2.8f, 3.9f, 1.0f);
    for (float side : {-1.0f, 1.0f}) {
        sketch.plain(
            Path::polyline(Path::arc(hc + Vec2{side * 7.5f, -3.0f}, 3.2f, 2.0f, deg(-150.0f), deg(-30.0f)), 1.2f),
            hairColour.shaded(0.7f), hair);
        sketch.plain(Path::ellipse(hc + Vec2{side * 12.5f, 7.0f}, 3.2f, 2.2f), cheekColour, body);
    }
    sketch.plain(Path::polyline(Path::arc(hc + Vec2{0.0f, 3.0f}, 1.6f, 1.2f, deg(20.0f), deg(160.0f)), 1.1f),
                 skinColour.shaded(0.7f), body);
    const Path mouthPath = Path::polygon(Path::arc(hc + Vec2{0.0f, 8.5f}, 5.5f, 4.5f, 0.0f, pi));
    sketch.draw(mouthPath, mouthColour, body);
    sketch.clipped(Path::ellipse(hc + Vec2{0.0f, 12.5f}, 3.6f, 2.3f), mouthPath, tongueColour, body);
}

// Paints from the far side to the near side: far arm, far leg, near leg, torso, head, near arm.
// The hips lie 3 units apart and the far shoulder 2 units back, so the far limbs do not vanish
// behind the near ones when the angles match.
void CharacterPainter::drawSide(CharacterLayers& layers, const CharacterPose& pose) const {
    const Leg nearLeg = sideLeg({1.5f, 0.0f}, pose.nearThigh, pose.nearKnee);
    const Leg farLeg = sideLeg({-1.5f, 0.0f}, pose.farThigh, pose.farKnee);
    const CharacterSketch sketch(layers, standOnGround(nearLeg, farLeg), lineWidth);
    const Vec2 shoulder{0.5f, -28.5f};

    drawArm(sketch, shoulder + Vec2{-2.0f, 0.0f}, pose.farArm, pose.farArm + pose.farElbow, 12.5f, 11.0f, farShade);
    drawLeg(sketch, farLeg, farShade);
    drawLeg(sketch, nearLeg, 1.0f);
    drawSideTorso(sketch);
    // Before the head, so that the head covers the front of the hood and the rest hangs behind the
    // neck.
    if (look_.emblem == CharacterLook::Emblem::hood) {
        sketch.draw(Path::ellipse({-8.5f, -30.0f}, 8.0f, 5.5f, deg(-25.0f)), look_.shirt.shaded(0.88f), clothes);
    }
    drawSideHead(sketch, {4.0f, -52.0f}, pose.tailSwing);
    drawArm(sketch, shoulder, pose.nearArm, pose.nearArm + pose.nearElbow, 12.5f, 11.0f, 1.0f);
}

void CharacterPainter::drawBack(CharacterLayers& layers, const CharacterPose& pose) const {
    const Leg left = backLeg({-6.5f, 0.0f}, pose.leftLift, -1.0f);
    const Leg right = backLeg({6.5f, 0.0f}, pose.rightLift, 1.0f);
    const CharacterSketch sketch(layers, standOnGround(left, right), lineWidth);

    drawLeg(sketch, left, 1.0f);
    drawLeg(sketch, right, 1.0f);
    drawFrontTorso(sketch, true, 27.0f);
    // Each hand moves between a grip at shoulder height and one beside the top of the head, both
    // clear of the head and the pig-tails so that the reach reads; the elbow follows from the two
    // arm lengths, bending outwards. Seen from behind, the head and its pig-tails are nearer than
    // the hands on the ladder, so the arms go first: no sleeve is ever drawn over the hair, which
    // keeps one hair picture right for every set of clothes.
    constexpr float upperLength = 15.5f;
    constexpr float foreLength = 15.5f;
    for (float side : {-1.0f, 1.0f}) {
        const float reach = side < 0.0f ? pose.leftReach : pose.rightReach;
        const Vec2 shoulder{side * 11.5f, -28.0f};
        // A reach of 0 puts the right hand at (29.5, -34) and 1 at (28.5, -59). It remains at
        // least 17 units to the side of the shoulder over that range, so the distance used as a
        // divisor below cannot be zero.
        const Vec2 hand{side * (29.5f - 1.0f * reach), -34.0f - 25.0f * reach};
        const Vec2 toHand = hand - shoulder;
        // Keeps the triangle solvable when the target is farther away than the arm is long. At
        // reach 1 it is about 35.4 units away, so 30.99 is used and the arm comes out almost
        // straight.
        const float distance = std::min(toHand.length(), upperLength + foreLength - 0.01f);
        const float heading = std::atan2(toHand.x, toHand.y);  // as a hanging-limb angle
        // Law of cosines for the angle between the upper arm and the line to the hand. At reach 0
        // the distance is about 18.97, which gives 18.97 / 31 = 0.61 and an opening of about 0.91
        // radians. The clamp stops a rounding error from making acos return NaN.
        const float cosShoulder = (upperLength * upperLength + distance * distance - foreLength * foreLength) /
                                  (2.0f * upperLength * distance);
        const float opening = std::acos(std::clamp(cosShoulder, -1.0f, 1.0f));
        const float bendA = heading + opening;
        const float bendB = heading - opening;
        // The elbow can lie on either side of the line to the hand. Multiplying x by side makes
        // larger mean farther from the body for both arms. At reach 0 the right arm compares
        // directions 2.80 and 0.98 and takes 0.98, which points out and down.
        const bool outwardA = side * hangingDirection(bendA).x > side * hangingDirection(bendB).x;
        const float upper = outwardA ? bendA : bendB;
        const Vec2 elbow = shoulder + hangingDirection(upper) * upperLength;
        const Vec2 toWrist = hand - elbow;
        // The forearm angle is measured from the solved elbow to the hand, with x before y in
        // atan2 because hanging angles start at straight down.
        drawArm(sketch, shoulder, upper, std::atan2(toWrist.x, toWrist.y), upperLength, foreLength, 1.0f);
    }
    drawBackHead(sketch, {0.0f, -52.0f}, pose.tailSwing);
}

// Unlayered, so the tints given here end up in one finished canvas. Nothing stands on the ground,
// hence the fixed placement in place of standOnGround.
Canvas CharacterPainter::icon(LayerTints tints) const {
    CharacterLayers layers(frameSize, false, tints);
    const Vec2 head{0.0f, -52.0f};
    const float scale = 1.75f;
    // Puts the head's centre at pixel (64, 50) and enlarges about it. The bottom edge of the
    // picture falls at figure y = -52 + 78 / 1.75, about -7.4, so the legs would be out of sight.
    const Affine place =
        Affine::translation({64.0f, 50.0f}) * Affine::scaling(scale, scale) * Affine::translation(head * -1.0f);
    const CharacterSketch sketch(layers, place, 2.2f);
    // Unlike in the climbing view, the arms come before the torso, which covers their shoulder
    // ends; the slightly darker shade sets them behind it.
    for (float side : {-1.0f, 1.0f}) {
        drawArm(sketch, {side * 13.0f, -27.0f}, side * 0.25f, side * 0.1f, 13.0f, 12.0f, 0.92f);
    }
    drawFrontTorso(sketch, false, 30.0f);
    if (look_.emblem == CharacterLook::Emblem::hood) {
        sketch.draw(Path::ellipse({0.0f, -31.0f}, 14.0f, 5.0f), look_.shirt.shaded(0.88f), clothes);
    }
    drawFrontHead(sketch, head);
    return layers.composite();
}

}  // namespace assetgen
