#pragma once
// Shared by the drawing and sound tests: pictures made in memory, a temporary asset folder,
// a scene bound the way a scene file would bind it, and the real offscreen SDL backend.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/sdl_backend.h"
#include "engine/core/image.h"
#include "engine/core/registry.h"

namespace render_test {

// A picture of one colour; `split` paints the right half in `right` (to see mirroring).
inline engine::ImagePtr solidImage(int w, int h, std::uint32_t rgba, std::uint32_t right = 0, bool split = false) {
    auto img = std::make_shared<engine::Image>();
    img->width = w;
    img->height = h;
    img->rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t c = split && x >= w / 2 ? right : rgba;
            std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(c >> 24);
            p[1] = static_cast<std::uint8_t>(c >> 16);
            p[2] = static_cast<std::uint8_t>(c >> 8);
            p[3] = static_cast<std::uint8_t>(c);
        }
    return img;
}

struct Rgba {
    int r, g, b, a;
};

inline Rgba pixelAt(const engine::Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Within a few steps of rounding: blending and scaling are not bit-exact across SDL versions.
inline bool near(Rgba p, int r, int g, int b, int tolerance = 6) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = testing::TempDir() + "bilgiyolu-render-XXXXXX";
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

// The little a field reader asks of the scene being loaded.
struct TestBindContext : engine::BindContext {
    engine::GameObject& resolveObject(const std::string& ref) override {
        throw engine::BindError("no object \"" + ref + "\" in this test");
    }
    std::string resolveAsset(const std::string& path) override { return path; }
};

// The real backend, offscreen, as headless runs use it.
struct HeadlessBackend {
    engine::SdlBackend backend;
    HeadlessBackend() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        backend.open(true);
    }
};

}  // namespace render_test
