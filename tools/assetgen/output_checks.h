#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "wave.h"

namespace assetgen {

// Faults a change to the drawing or synthesis code can slip in unnoticed; any of them fails the
// build, because the game would otherwise ship a frozen walk or a clicking loop.
class OutputChecks {
public:
    // Every frame of a cycle must differ visibly from the next one (cyclically).
    static void cycleMoves(const std::vector<Canvas>& frames, int first, int count, const std::string& what);
    // The figure touches the bottom edge and nothing is cut off at the top or the sides.
    static void standsInFrame(const Canvas& frame, const std::string& what);
    // The step from the last sample back to the first is no larger than steps inside the loop.
    static void loopsSeamlessly(const Wave& wave, const std::string& what);
};

}  // namespace assetgen
