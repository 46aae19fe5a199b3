/*
 * Cleans names into single folder entries, and picks a picture's encoding by its extension before
 * saveToGallery stores the bytes and reports through the callback.
 */
#include "engine/io/gallery.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

std::string safeFileName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (unsigned char c : name) {
        // Bytes from 0x80 up pass, so UTF-8 names survive; as signed chars they would be negative
        // and count as control characters.
        bool bad = c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
        out += bad ? '_' : static_cast<char>(c);
    }
    // Single inner dots stay, so "...jpg" becomes "__.jpg" and keeps its extension.
    for (std::size_t at; (at = out.find("..")) != std::string::npos;) out.replace(at, 2, "__");
    // A leading dot hides the file, and "." alone is the folder itself.
    for (char& c : out) {
        if (c != '.') break;
        c = '_';
    }
    if (out.empty()) out.push_back('_');
    return out;
}

void saveImageToGallery(const Image& image, const std::string& album, const std::string& fileName,
                        const GallerySaved& done, GalleryExisting existing) {
    // Lowercased for the comparison only; the file name is passed on as given.
    std::string ext = fs::path(fileName).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool jpeg = ext == ".jpg" || ext == ".jpeg";
    saveToGallery(jpeg ? encodeJpeg(image, 100) : encodePng(image), album, fileName, done, existing);
}

}  // namespace engine
