/*
 * Undoes the scaling and centring of the logical screen in the window.
 */
#include "engine/backend/letterbox.h"

#include <algorithm>

#include "engine/render/renderer.h"

namespace engine {

Vec2 windowFractionToScreen(Vec2 fraction, int windowWidth, int windowHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) return {};
    float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
    float scale = std::min(w / screenWidth, h / screenHeight);
    float left = (w - screenWidth * scale) / 2, top = (h - screenHeight * scale) / 2;
    // A 1280x1024 window has scale 1 and top bar 152, so fraction y 0.5 gives 512 - 152 = 360;
    // points on a bar fall outside the screen.
    return {(fraction.x * w - left) / scale, (fraction.y * h - top) / scale};
}

}  // namespace engine
