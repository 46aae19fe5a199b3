#pragma once

#include <cstdint>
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

    // A picture's 8-bit pixels, premultiplied, taken once so that many checks can read them.
    class Pixels {
    public:
        explicit Pixels(const Canvas& picture);

        int width() const { return width_; }
        int height() const { return height_; }
        int alpha(int x, int y) const { return bytes_[index(x, y) + 3]; }
        // Summed difference of the four channels of two pixels.
        int difference(int x0, int y0, int x1, int y1) const;

    private:
        std::size_t index(int x, int y) const { return (static_cast<std::size_t>(y) * width_ + x) * 4; }

        int width_;
        int height_;
        std::vector<std::uint8_t> bytes_;
    };
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    // A picture area meant to repeat: the step from its last column back to its first (and from
    // its last row to its first) is no larger than the ordinary steps between neighbours inside.
    static void repeatsAcross(const Pixels& picture, Area area, const std::string& what);
    static void repeatsDown(const Pixels& picture, Area area, const std::string& what);
    // At least `share` of the area is clearly painted: a tile or sprite that drew nothing fails.
    static void covers(const Pixels& picture, Area area, float share, const std::string& what);
    // The whole picture at once.
    static void repeatsAcross(const Canvas& picture, const std::string& what);
    static void covers(const Canvas& picture, float share, const std::string& what);
    // Every picture of a cycle differs from the next one (cyclically) in at least `pixels`
    // pixels, colour included: a spinning star or a flowing waterfall that stands still fails.
    static void cycleChanges(const std::vector<Canvas>& frames, int pixels, const std::string& what);
};

}  // namespace assetgen
