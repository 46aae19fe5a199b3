#pragma once
// The picture of a sprite, decoded when it is first needed. A chapter names every look's
// pictures at load, but only the active one is ever drawn: its size is read from the file's
// header at once, its pixels only on first use. Built from an ImagePtr it simply holds that
// picture (emoji, pictures made in code, tests).
#include <memory>
#include <string>

#include "engine/core/image.h"

namespace engine {

class SpriteImage {
public:
    // A picture file whose header said `width` x `height`; decoded on first use.
    struct Source;

    SpriteImage() = default;
    SpriteImage(ImagePtr image);  // NOLINT: a picture made in code is a sprite picture as it is
    SpriteImage(std::nullptr_t) {}
    static SpriteImage fromFile(std::string path, int width, int height);

    explicit operator bool() const { return source_ != nullptr; }
    void reset() { source_.reset(); }

    // Sizes without decoding.
    int width() const;
    int height() const;

    // The pixels, decoded now if need be and kept as long as this picture is.
    const ImagePtr& get() const;
    const Image& operator*() const { return *get(); }
    const Image* operator->() const { return get().get(); }

    // The pixels if they are already in memory; for a drawer that keeps its own copy.
    ImagePtr decodedIfKept() const;
    // The pixels for a one-off use, not kept here (a renderer uploading them once).
    ImagePtr decodeOnce() const;
    // Stable for as long as this picture lives: a key for caches of what was made from it.
    const void* identity() const { return source_.get(); }
    std::weak_ptr<const void> weakIdentity() const { return source_; }
    // True when the pixels come from a file (they can be read again whenever needed).
    bool fromFile() const;

    // Two handles on the same file are the same picture; a file picture and a decoded one are
    // the same when the file's pixels are that very picture.
    friend bool operator==(const SpriteImage& a, const SpriteImage& b);

private:
    std::shared_ptr<Source> source_;
};

}  // namespace engine
