/*
 * Converts between encoded picture bytes and 8-bit RGBA images through stb_image and
 * stb_image_write, whose implementations are compiled here. Decoding yields four channels whatever
 * the source holds, and both encoders collect the library's output in append(), which may be
 * called several times for one picture. An empty image encodes to no bytes, which the desktop's
 * saveToGallery reports as a failed save.
 */
#include "engine/io/image_codec.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

std::optional<Image> decodeImage(const Bytes& data) {
    // stb takes the length as an int, so longer data is refused before the cast could change it.
    if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX)) return std::nullopt;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(data.data(), static_cast<int>(data.size()), &w, &h, &n, 4);
    if (!px) return std::nullopt;
    Image img;
    img.width = w;
    img.height = h;
    // The cast comes first so that the whole product is computed in size_t rather than int.
    img.rgba.assign(px, px + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(px);
    return img;
}

std::optional<Image> loadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeImage(data);
}

std::optional<ImageSize> readImageSize(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    int w = 0, h = 0, n = 0;
    // Reads the size from the file's head without decoding the pixels.
    int ok = stbi_info_from_file(f, &w, &h, &n);
    std::fclose(f);
    if (!ok || w <= 0 || h <= 0) return std::nullopt;
    return ImageSize{w, h};
}

namespace {
void append(void* ctx, void* data, int size) {
    auto* out = static_cast<Bytes*>(ctx);
    auto* p = static_cast<std::uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}
}  // namespace

Bytes encodePng(const Image& image) {
    Bytes out;
    if (image.empty()) return out;
    stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

Bytes encodeJpeg(const Image& image, int quality) {
    Bytes out;
    if (image.empty()) return out;
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        unsigned a = p[3];
        // JPEG has no alpha, so each pixel is laid over white: a value of 100 at alpha 128 gives
        // (12800 + 255 * 127) / 255 = 177.
        for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = static_cast<std::uint8_t>((p[c] * a + 255 * (255 - a)) / 255);
    }
    stbi_write_jpg_to_func(append, &out, image.width, image.height, 3, rgb.data(), quality);
    return out;
}

}  // namespace engine
