#pragma once

#include <functional>

#include "canvas.h"
#include "path.h"

namespace assetgen {

// Small drawing helpers the level, scenery and HUD painters share.
namespace artKit {

Paint verticalGradient(float y0, float y1, Rgba top, Rgba bottom);
// Draws `draw(shift)` once for every copy of a repeating picture that can reach into it, so
// whatever leaves one edge comes back in on the other and the picture repeats without a seam.
void wrapped(float periodX, float periodY, const std::function<void(Vec2)>& draw);
// A five-pointed star, point up; `squeeze` narrows it sideways (a star turning about its axis).
Path star(Vec2 centre, float outer, float inner, float squeeze = 1.0f);
// A heart with its point down, `size` about half its width.
Path heart(Vec2 centre, float size);
// A blurred dark copy of the shape, slightly lower, under whatever is drawn next.
void dropShadow(Canvas& canvas, const Path& shape, float drop, int blur, float opacity);
// A clean copy of `layer` kept only inside `clip`, laid over `canvas`.
void compositeInside(Canvas& canvas, Canvas layer, const Path& clip);

}  // namespace artKit

}  // namespace assetgen
