// The desktop's gallery: pictures saved as files in the user's pictures folder. The web build
// offers the picture as a download instead (engine/io/web/web_gallery.cpp).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/io/gallery.h"
#include "engine/io/posix_files.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Writes the whole picture into a fresh temporary of the album folder; its path, or "" on failure.
std::string writeTemporary(const fs::path& dir, const Bytes& data) {
    std::string pattern = (dir / ".bilgiyolu-save-XXXXXX").string();
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) return {};
    bool ok = ::fchmod(fd, 0644) == 0 && posix::writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(pattern.c_str());
        return {};
    }
    return pattern;
}

// Gives the temporary its final name without replacing anything: renameat2 refuses an existing
// name in the same step; file systems without that flag get a hard link, which refuses it too.
int placeWithoutReplacing(const std::string& temp, const std::string& target) {
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (::link(temp.c_str(), target.c_str()) != 0) return errno;
    ::unlink(temp.c_str());
    return 0;
}

}  // namespace

static std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

static std::string userDirsPictures(const std::string& home) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path base = config && config[0] == '/' ? fs::path(config) : fs::path(home) / ".config";
    std::ifstream in(base / "user-dirs.dirs");
    // The file's own form: XDG_PICTURES_DIR="$HOME/Resimler" or an absolute path, one a line.
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // "$HOME" alone (or "$HOME/") means the folder is switched off; a relative one is not valid.
        if (value.empty() || value[0] != '/' || withoutTrailingSlashes(value) == withoutTrailingSlashes(home))
            return {};
        return value;
    }
    return {};
}

std::string picturesDir() {
    const char* xdg = std::getenv("XDG_PICTURES_DIR");
    if (xdg && xdg[0] == '/') return xdg;
    const std::string home = posix::homeDir();
    if (std::string fromUserDirs = userDirsPictures(home); !fromUserDirs.empty()) return fromUserDirs;
    return (fs::path(home) / "Pictures").string();
}

void saveToGallery(const Bytes& encoded, const std::string& album, const std::string& fileName,
                   const GallerySaved& done, GalleryExisting existing) {
    const fs::path dir = fs::path(picturesDir()) / safeFileName(album);
    const fs::path wanted = dir / safeFileName(fileName);
    // The outcome goes to the callback only: what to tell the player (or the log) is the game's.
    auto report = [&](bool ok, const fs::path& path) {
        if (done) done(ok, path.string());
    };
    if (encoded.empty()) return report(false, wanted);

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return report(false, wanted);
    std::string temp = writeTemporary(dir, encoded);
    if (temp.empty()) return report(false, wanted);

    if (existing == GalleryExisting::replace) {
        // rename() swaps the directory entry in one step; a symbolic link of that name is
        // replaced itself, never followed.
        if (::rename(temp.c_str(), wanted.c_str()) != 0) {
            ::unlink(temp.c_str());
            return report(false, wanted);
        }
        posix::syncFolder(dir.string());
        return report(true, wanted);
    }
    const std::string stem = wanted.stem().string();
    const std::string ext = wanted.extension().string();
    for (int n = 1; n <= 1000; ++n) {
        fs::path candidate = n == 1 ? wanted : dir / (stem + " (" + std::to_string(n) + ")" + ext);
        int err = placeWithoutReplacing(temp, candidate.string());
        if (err == 0) {
            // A picture reported as saved must still be there after a power cut.
            posix::syncFolder(dir.string());
            return report(true, candidate);
        }
        if (err != EEXIST) {
            ::unlink(temp.c_str());
            return report(false, wanted);
        }
    }
    ::unlink(temp.c_str());
    report(false, wanted);
}

}  // namespace engine
