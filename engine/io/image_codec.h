#pragma once
// Reading and writing pictures (stb_image / stb_image_write): PNG in, PNG and JPEG out.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/image.h"

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Any format stb_image reads (PNG, JPEG, ...), converted to RGBA; nothing on bad data.
std::optional<Image> decodeImage(const Bytes& data);
std::optional<Image> loadImageFile(const std::string& path);

struct ImageSize {
    int width = 0, height = 0;
};
// The size a picture file says it has, from its header alone; nothing when the file cannot be
// read or is not a picture.
std::optional<ImageSize> readImageSize(const std::string& path);

Bytes encodePng(const Image& image);
// quality 1..100; JPEG has no alpha, so the picture is laid on white.
Bytes encodeJpeg(const Image& image, int quality);

}  // namespace engine
