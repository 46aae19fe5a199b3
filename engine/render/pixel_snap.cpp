/*
 * Rounds each axis of a picture by its two edges, not by centre and size.
 */
#include "engine/render/pixel_snap.h"

#include <cmath>

namespace engine {

namespace {

void snapAxis(float center, float size, float& from, float& length) {
    float lo = center - size / 2, hi = center + size / 2;
    from = lo;
    length = size;
    if (size < 1) return;
    // A right edge at 10.49 rounds to 11 and a neighbour's left edge at 10.51 to 10, overlapping
    // by one pixel.
    from = std::round(lo - snapReach);
    length = std::round(hi + snapReach) - from;
}

}  // namespace

Rect snapToPixels(Vec2 center, Vec2 size) {
    Rect r;
    snapAxis(center.x, size.x, r.x, r.w);
    snapAxis(center.y, size.y, r.y, r.h);
    return r;
}

void snapped(Vec2& center, Vec2& size) {
    Rect r = snapToPixels(center, size);
    center = {r.x + r.w / 2, r.y + r.h / 2};
    size = {r.w, r.h};
}

}  // namespace engine
