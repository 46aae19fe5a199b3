// The web build's gallery: a page cannot put a picture into the device's photos, so the
// certificate is offered as a download under its file name (the album has no place in a
// browser's downloads). The browser decides where it lands; the path told back is the name.
#include <string>

#include "engine/io/gallery.h"
#include "engine/io/web/web_js.h"

namespace engine {

std::string picturesDir() { return ""; }

// A page cannot replace a download: the browser names a second one as it sees fit.
void saveToGallery(const Bytes& encoded, const std::string&, const std::string& fileName, const GallerySaved& done,
                   GalleryExisting) {
    const std::string name = safeFileName(fileName);
    if (encoded.empty()) {
        if (done) done(false, name);
        return;
    }
    const std::string lower = [&] {
        std::string s = name;
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    }();
    const bool jpeg = lower.ends_with(".jpg") || lower.ends_with(".jpeg");
    bilgiyolu_download(encoded.data(), encoded.size(), name.c_str(), jpeg ? "image/jpeg" : "image/png");
    if (done) done(true, name);
}

}  // namespace engine
