#pragma once

#include <string>

#include "canvas.h"

namespace assetgen {

// Faults of the layered character that would only show in the game, once the layers are tinted
// and stacked: a seam or a doubled outline where two layers meet, or a body or hair picture that
// fits one set of clothes and not another.
class CharacterChecks {
public:
    // The stacked layers look like the figure painted in one go: nowhere more see-through, and
    // different only in the soft rim of a few shapes.
    static void layersMatchWhole(const Canvas& stacked, const Canvas& whole, const std::string& what);
    // Two pictures are the same to the last byte.
    static void samePicture(const Canvas& a, const Canvas& b, const std::string& what);
};

}  // namespace assetgen
