/*
 * Encodes the canvas's RGBA bytes as PNG through stb, whose function bodies are compiled here, and
 * turns its zero result into an exception.
 */
#include "png_file.h"

#include <stdexcept>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace assetgen {

void PngFile::write(const std::filesystem::path& file, const Canvas& canvas) {
    std::filesystem::create_directories(file.parent_path());
    const std::vector<std::uint8_t> bytes = canvas.rgba8();
    if (stbi_write_png(file.c_str(), canvas.width(), canvas.height(), 4, bytes.data(), canvas.width() * 4) == 0) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace assetgen
