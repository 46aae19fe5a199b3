/*
 * Walks the chunks of a RIFF file up to the data chunk and divides that chunk's stated size by the
 * byte rate read from the fmt chunk before it.
 */
#include "engine/audio/wav_duration.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Joins single bytes, so the result does not depend on the machine's byte order: 68, 172, 0, 0
// gives 68 + 172 * 256 = 44100.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::optional<double> wavDuration(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 12> riff{};
    if (!in.read(reinterpret_cast<char*>(riff.data()), riff.size())) return std::nullopt;
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) return std::nullopt;
    std::uint32_t byteRate = 0;
    std::array<unsigned char, 8> head{};
    while (in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        std::uint32_t size = le32(head.data() + 4);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (size < fmt.size() || !in.read(reinterpret_cast<char*>(fmt.data()), fmt.size())) return std::nullopt;
            byteRate = le32(fmt.data() + 8);
            // The 16 bytes just read are taken off, so the seek below skips what is left: 2 bytes
            // for a chunk of 18.
            size -= static_cast<std::uint32_t>(fmt.size());
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            // For example, 176400 bytes at 88200 bytes per second last 2 s.
            return static_cast<double>(size) / byteRate;
        }
        // Chunks are padded to an even length.
        in.seekg(static_cast<std::streamoff>(size) + (size & 1), std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace engine
