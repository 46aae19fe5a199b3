#pragma once

#include <filesystem>

#include "canvas.h"

namespace assetgen {

class PngFile {
public:
    // Writes the canvas as 8-bit RGBA PNG, creating missing folders; throws on failure.
    static void write(const std::filesystem::path& file, const Canvas& canvas);
};

}  // namespace assetgen
