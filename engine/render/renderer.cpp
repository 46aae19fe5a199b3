/*
 * Holds the process-wide renderer and text rasterizer, and intersects rectangles.
 */
#include "engine/render/renderer.h"

#include <algorithm>

namespace engine {

namespace {
// Plain pointers, not owned: replacing one deletes nothing, so the installer keeps the object
// alive while it is installed.
Renderer* installedRenderer = nullptr;
TextRasterizer* installedRasterizer = nullptr;
}  // namespace

Rect Rect::intersect(Rect o) const {
    float left = std::max(x, o.x), top = std::max(y, o.y);
    float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    // Spans 0..10 and 15..20 would give width -5; the clamp makes it 0.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

Renderer* renderer() { return installedRenderer; }
void setRenderer(Renderer* r) { installedRenderer = r; }
TextRasterizer* textRasterizer() { return installedRasterizer; }
void setTextRasterizer(TextRasterizer* t) { installedRasterizer = t; }

}  // namespace engine
