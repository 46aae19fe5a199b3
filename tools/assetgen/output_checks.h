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

    // A picture area meant to repeat: the step from its last column back to its first (and from
    // its last row to its first) is no larger than the ordinary steps between neighbours inside.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    static void repeatsAcross(const Canvas& picture, Area area, const std::string& what);
    static void repeatsDown(const Canvas& picture, Area area, const std::string& what);
    // At least `share` of the area is clearly painted: a tile or sprite that drew nothing fails.
    static void covers(const Canvas& picture, Area area, float share, const std::string& what);
    // Every picture of a cycle differs from the next one (cyclically) in at least `pixels`
    // pixels, colour included: a spinning star or a flowing waterfall that stands still fails.
    static void cycleChanges(const std::vector<Canvas>& frames, int pixels, const std::string& what);
};

}  // namespace assetgen
