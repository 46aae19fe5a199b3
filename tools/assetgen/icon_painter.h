#pragma once

#include <vector>

#include "canvas.h"

namespace assetgen {

// The game's icon for the desktop's menu: a winding road of knowledge over a green hill, up to a
// star in a blue sky, on a rounded tile. Drawn anew at each size, so small ones stay sharp.
class IconPainter {
public:
    static Canvas icon(int size);
    // The sizes the desktop's icon theme (hicolor) looks for.
    static std::vector<int> sizes() { return {16, 24, 32, 48, 64, 128, 256}; }
};

}  // namespace assetgen
