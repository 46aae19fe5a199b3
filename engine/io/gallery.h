#pragma once
// The photo gallery on the desktop: pictures go to the user's pictures folder
// ($XDG_PICTURES_DIR, else the one named in the user's user-dirs.dirs, else ~/Pictures), in a sub-folder named after
// the album. Album and file names come from game data that holds a user name, so they are made safe before use: a saved
// picture never lands outside its album folder, and replaces a file that is already there only when asked to.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/image.h"
#include "engine/io/image_codec.h"

namespace engine {

// Told once per save, also when it failed (then `path` is where it would have gone).
using GallerySaved = std::function<void(bool ok, std::string path)>;

std::string picturesDir();

// What a save does when its file name is taken: keeps that file and saves under the next free
// "name (2).ext", or replaces it (the same picture saved again, which should not pile up copies).
enum class GalleryExisting { keep, replace };

// `name` as one harmless folder entry: path separators, control characters, ".." and leading
// dots become '_'; an empty name becomes "_".
std::string safeFileName(std::string_view name);

// Stores already-encoded picture bytes as album/fileName; the path reports where it went. A file
// replaced is replaced whole or not at all: a reader never sees half of either picture.
void saveToGallery(const Bytes& encoded, const std::string& album, const std::string& fileName,
                   const GallerySaved& done, GalleryExisting existing = GalleryExisting::keep);
// Encodes by the file name: JPEG at quality 100 for .jpg/.jpeg, PNG otherwise.
void saveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                        const GallerySaved& done, GalleryExisting existing = GalleryExisting::keep);

}  // namespace engine
