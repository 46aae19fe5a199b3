#include "character_checks.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace assetgen {

void CharacterChecks::layersMatchWhole(const Canvas& stacked, const Canvas& whole, const std::string& what) {
    const auto a = stacked.rgba8();
    const auto b = whole.rgba8();
    std::size_t figure = 0;
    std::size_t differing = 0;
    for (std::size_t p = 0; p < a.size(); p += 4) {
        const int alphaWhole = b[p + 3];
        const int alphaStacked = a[p + 3];
        if (alphaWhole > 0) {
            ++figure;
        }
        // A pixel that the figure covers must stay covered: anything else is a gap to the scenery.
        if (alphaStacked + 8 < alphaWhole) {
            throw std::runtime_error(what + ": the stacked layers are see-through at pixel (" +
                                     std::to_string(p / 4 % static_cast<std::size_t>(stacked.width())) + ", " +
                                     std::to_string(p / 4 / static_cast<std::size_t>(stacked.width())) + ")");
        }
        int worst = std::abs(alphaStacked - alphaWhole);
        if (alphaWhole > 0 && alphaStacked > 0) {
            for (int c = 0; c < 3; ++c) {
                worst = std::max(worst, std::abs(static_cast<int>(a[p + c]) - static_cast<int>(b[p + c])));
            }
        }
        if (worst > 64) {
            ++differing;
        }
    }
    // Only rims of shapes that lie over another layer's shape may differ, and they are thin: a
    // doubled outline or a shape on the wrong layer changes far more.
    if (differing * 50 > figure) {
        throw std::runtime_error(what + ": the stacked layers differ from the whole figure in " +
                                 std::to_string(differing) + " of " + std::to_string(figure) + " pixels");
    }
}

void CharacterChecks::samePicture(const Canvas& a, const Canvas& b, const std::string& what) {
    if (a.rgba8() != b.rgba8()) {
        throw std::runtime_error(what);
    }
}

}  // namespace assetgen
