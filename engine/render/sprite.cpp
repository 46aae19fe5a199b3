#include "engine/render/sprite.h"

#include <map>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/io/image_codec.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr float maxPixelsPerUnit = 10000;

constexpr std::string_view emojiPrefix = "emoji:";
// Emoji pictures are rendered this tall: a little above the font's own 109 px strike, so a
// picture in a large UI box is not blown up from something much smaller.
constexpr int emojiPixels = 128;

// Keyed by the resolved path, so a changed list of asset folders never hands out a stale file.
std::map<std::string, SpriteImage>& fileCache() {
    static std::map<std::string, SpriteImage> cache;
    return cache;
}

std::map<std::string, ImagePtr>& emojiCache() {
    static std::map<std::string, ImagePtr> cache;
    return cache;
}

// Without a rasterizer (bare tests) an emoji still has to show up as something: a magenta
// square with a dark frame, the colour nobody picks on purpose.
ImagePtr placeholder() {
    static const ImagePtr image = [] {
        auto img = std::make_shared<Image>();
        img->width = img->height = 16;
        img->rgba.resize(16 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                bool frame = x == 0 || y == 0 || x == 15 || y == 15;
                std::uint8_t* p = &img->rgba[static_cast<std::size_t>(y * 16 + x) * 4];
                p[0] = frame ? 60 : 255;
                p[1] = 0;
                p[2] = frame ? 60 : 255;
                p[3] = 255;
            }
        return img;
    }();
    return image;
}

ImagePtr emojiImage(const std::string& text) {
    auto& cache = emojiCache();
    if (auto it = cache.find(text); it != cache.end()) return it->second;
    TextRasterizer* r = textRasterizer();
    if (!r) {
        static bool told = false;
        if (!told) log("no emoji font installed: emoji sprites are drawn as placeholders");
        told = true;
        // Not cached: once a rasterizer is installed, the real picture is made.
        return placeholder();
    }
    ImagePtr img = r->emoji(text, emojiPixels);
    if (!img || img->empty()) throw BindError("the emoji \"" + text + "\" could not be drawn");
    cache[text] = img;
    return img;
}

// Only the header is read here: a broken or missing file is still an error at scene load,
// while the pixels wait until the picture is first drawn.
SpriteImage fileImage(const std::string& source) {
    std::optional<std::string> path = findAsset(source);
    if (!path) throw BindError("sprite file not found: \"" + source + "\"");
    auto& cache = fileCache();
    if (auto it = cache.find(*path); it != cache.end()) return it->second;
    std::optional<ImageSize> size = readImageSize(*path);
    if (!size) throw BindError("sprite file is not a readable picture: \"" + source + "\"");
    SpriteImage image = SpriteImage::fromFile(*path, size->width, size->height);
    cache[*path] = image;
    return image;
}

}  // namespace

Vec2 Sprite::worldSize() const {
    if (!image || pixelsPerUnit <= 0) return {};
    return {static_cast<float>(image.width()) / pixelsPerUnit, static_cast<float>(image.height()) / pixelsPerUnit};
}

Sprite loadSprite(const std::string& source) {
    Sprite s;
    s.source = source;
    if (source.starts_with(emojiPrefix)) {
        std::string text = source.substr(emojiPrefix.size());
        if (text.empty()) throw BindError("an emoji sprite needs a character after \"emoji:\"");
        s.image = emojiImage(text);
    } else {
        s.image = fileImage(source);
    }
    return s;
}

Sprite loadSprite(const std::string& source, BindContext&) { return loadSprite(source); }

void clearSpriteCache() {
    fileCache().clear();
    emojiCache().clear();
}

void readField(const Json& j, Sprite& out, BindContext& ctx) {
    if (j.is_null()) {
        out = Sprite{};
        return;
    }
    if (j.is_string()) {
        out = loadSprite(j.get<std::string>(), ctx);
        return;
    }
    if (!j.is_object())
        throw BindError("expected a sprite (a file name or {\"source\", \"pixelsPerUnit\"}), found " + jsonKind(j));
    float ppu = 100;
    std::string source;
    bool hasSource = false;
    for (auto& [key, value] : j.items()) {
        if (key == "source") {
            readField(value, source, ctx);
            hasSource = true;
        } else if (key == "pixelsPerUnit") {
            readField(value, ppu, ctx);
            // A tiny density makes each texel of the picture cover a whole screen many times over.
            if (!(ppu > 0 && ppu <= maxPixelsPerUnit))
                throw BindError("pixelsPerUnit must be above 0 and at most " +
                                std::to_string(static_cast<int>(maxPixelsPerUnit)));
        } else {
            throw BindError("a sprite has no \"" + key + "\" (only \"source\" and \"pixelsPerUnit\")");
        }
    }
    if (!hasSource) throw BindError("a sprite needs a \"source\"");
    out = loadSprite(source, ctx);
    out.pixelsPerUnit = ppu;
}

}  // namespace engine
