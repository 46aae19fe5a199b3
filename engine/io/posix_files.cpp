/*
 * Finds the home folder and wraps write and fsync so that callers get a plain success flag, with
 * errno left to explain a failure.
 */
#include "engine/io/posix_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace engine::posix {

std::string homeDir() {
    if (const char* h = std::getenv("HOME"); h && h[0]) return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

bool writeAll(int fd, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // If 4 of 10 bytes went out, the next write starts at p + 4 and asks for 6.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // close may overwrite errno, so the value from fsync is kept for the caller.
    int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

}  // namespace engine::posix
