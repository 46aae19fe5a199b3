#pragma once

#include <vector>

#include "canvas.h"

namespace assetgen {

// Lays pictures out in a grid over a light checker board, so that transparency and the bottom
// edge of every frame stay visible to a reviewer.
class ContactSheet {
public:
    static Canvas compose(const std::vector<const Canvas*>& pictures, int columns, int cell);
    static Canvas compose(const std::vector<const Canvas*>& pictures, int columns, int cellWidth, int cellHeight);
};

}  // namespace assetgen
