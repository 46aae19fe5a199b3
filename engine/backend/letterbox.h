#pragma once
// Where the logical 1280x720 screen sits in a window of any shape: scaled to fit and centred,
// with bars on the sides or at the top and bottom.
#include "engine/core/math.h"

namespace engine {

// A point given as a fraction (0..1) of the window's width and height, in logical UI pixels.
Vec2 windowFractionToScreen(Vec2 fraction, int windowWidth, int windowHeight);

}  // namespace engine
