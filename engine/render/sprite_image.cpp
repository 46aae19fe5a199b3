#include "engine/render/sprite_image.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/io/image_codec.h"

namespace engine {

struct SpriteImage::Source {
    std::string path;  // empty: `image` was given
    int width = 0, height = 0;
    ImagePtr image;
};

namespace {

// A file whose header was fine at load but whose pixels are not: it shows as nothing, at the
// size its header promised, so layouts and pixel reads stay in bounds.
ImagePtr blankOfSize(int w, int h) {
    constexpr long long maxPixels = 8192LL * 8192;
    auto img = std::make_shared<Image>();
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > maxPixels) w = h = 1;
    img->width = w;
    img->height = h;
    img->rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return img;
}

ImagePtr decodeFile(const SpriteImage::Source& s) {
    std::optional<Image> img = loadImageFile(s.path);
    if (!img || img->empty() || img->width != s.width || img->height != s.height) {
        log("picture \"" + s.path + "\" could not be decoded; it is drawn as nothing");
        return blankOfSize(s.width, s.height);
    }
    return std::make_shared<const Image>(std::move(*img));
}

}  // namespace

SpriteImage::SpriteImage(ImagePtr image) {
    if (!image) return;
    source_ = std::make_shared<Source>();
    source_->width = image->width;
    source_->height = image->height;
    source_->image = std::move(image);
}

SpriteImage SpriteImage::fromFile(std::string path, int width, int height) {
    SpriteImage s;
    s.source_ = std::make_shared<Source>(Source{std::move(path), width, height, nullptr});
    return s;
}

int SpriteImage::width() const { return source_ ? source_->width : 0; }
int SpriteImage::height() const { return source_ ? source_->height : 0; }

const ImagePtr& SpriteImage::get() const {
    static const ImagePtr none;
    if (!source_) return none;
    if (!source_->image) source_->image = decodeFile(*source_);
    return source_->image;
}

ImagePtr SpriteImage::decodedIfKept() const { return source_ ? source_->image : nullptr; }

ImagePtr SpriteImage::decodeOnce() const {
    if (!source_) return nullptr;
    if (source_->image) return source_->image;
    return decodeFile(*source_);
}

bool SpriteImage::fromFile() const { return source_ && !source_->path.empty(); }

bool operator==(const SpriteImage& a, const SpriteImage& b) {
    if (a.source_ == b.source_) return true;
    if (!a.source_ || !b.source_) return false;
    bool fileA = a.fromFile(), fileB = b.fromFile();
    if (fileA && fileB) return false;  // the file cache hands out one source per file
    return a.get() == b.get();
}

}  // namespace engine
