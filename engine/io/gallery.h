#pragma once
// The photo gallery on the desktop: pictures go to the user's pictures folder
// ($XDG_PICTURES_DIR, else the one named in the user's user-dirs.dirs, else ~/Pictures), in a sub-folder named after
// the album. Album and file names come from game data that holds a user name, so they are made safe before use: a saved
// picture never lands outside its album folder and never replaces a file that is already there.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/image.h"
#include "engine/io/image_codec.h"

namespace engine {

// Told once per save, also when it failed (then `path` is where it would have gone).
using GallerySaved = std::function<void(bool ok, std::string path)>;

std::string picturesDir();

// `name` as one harmless folder entry: path separators, control characters, ".." and leading
// dots become '_'; an empty name becomes "_".
std::string safeFileName(std::string_view name);

// Stores already-encoded picture bytes as album/fileName. An existing file of that name is kept
// and the picture is saved as "name (2).ext" (and so on) instead; the path reports which.
void saveToGallery(const Bytes& encoded, const std::string& album, const std::string& fileName,
                   const GallerySaved& done);
// Encodes by the file name: JPEG at quality 100 for .jpg/.jpeg, PNG otherwise.
void saveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                        const GallerySaved& done);

}  // namespace engine
