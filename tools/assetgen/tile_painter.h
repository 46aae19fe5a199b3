#pragma once

#include "canvas.h"

namespace assetgen {

// The level's ground pieces, ladder, sky and particle dot.
class TilePainter {
public:
    static Canvas ground();        // 256 x 64, tiles horizontally
    static Canvas earth();         // 256 x 256, the soil under the ground, tiles both ways
    static Canvas platform();      // 256 x 48
    static Canvas stair();         // 64 x 256, tiles vertically
    static Canvas movingGround();  // 192 x 40
    static Canvas sky();           // 1280 x 720
    static Canvas particle();      // 32 x 32
};

}  // namespace assetgen
