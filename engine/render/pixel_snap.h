#pragma once
// Where an unturned picture lands on whole screen pixels. Pictures laid edge to edge (the sky's
// strips, a tile layer's chunks) meet at edges that float arithmetic, or positions written to a
// few decimals, put a hair apart. Rounded each on its own, two such edges can fall on either side
// of a half pixel and leave a one-pixel line of background between the pictures, at some camera
// positions only. So every edge is rounded as if it lay a hair further out: edges that nearly
// meet always meet, at worst overlapping by one pixel.
#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace engine {

// More than the drift seen between neighbours (thousandths of a pixel), little enough that a
// lone picture seldom grows by a pixel.
inline constexpr float snapReach = 1.0f / 32;

// The whole-pixel rectangle for a picture of `size` centred at `center`; on an axis where the
// picture is smaller than a pixel it keeps its place and size, so it neither vanishes nor swells.
Rect snapToPixels(Vec2 center, Vec2 size);
// The same in place, for a world picture before any renderer gets it: the web's draws what it is
// given, so the world's edges are whole pixels before they reach either backend.
void snapped(Vec2& center, Vec2& size);

}  // namespace engine
