#pragma once
// A picture in memory: 8-bit RGBA rows, top row first. Immutable once shared.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace engine
