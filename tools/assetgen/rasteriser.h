#pragma once

#include "mask.h"
#include "path.h"

namespace assetgen {

// Scan converts a path into anti-aliased coverage: several sample rows per pixel, each with exact
// horizontal span coverage, which is smooth enough for 128-pixel sprites.
class Rasteriser {
public:
    static constexpr int samplesPerRow = 5;

    static Mask rasterise(const Path& path, int canvasWidth, int canvasHeight);
};

}  // namespace assetgen
