#include "output_checks.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace assetgen {

void OutputChecks::cycleMoves(const std::vector<Canvas>& frames, int first, int count, const std::string& what) {
    for (int i = 0; i < count; ++i) {
        const auto a = frames[static_cast<std::size_t>(first + i)].rgba8();
        const auto b = frames[static_cast<std::size_t>(first + (i + 1) % count)].rgba8();
        std::size_t changed = 0;
        for (std::size_t p = 0; p < a.size(); p += 4) {
            if (std::abs(static_cast<int>(a[p + 3]) - static_cast<int>(b[p + 3])) > 64) {
                ++changed;
            }
        }
        // Limbs that really swing move a few hundred pixels of a 128 x 128 frame.
        if (changed < 150) {
            throw std::runtime_error(what + ": frame " + std::to_string(first + i) + " and the next barely differ (" +
                                     std::to_string(changed) + " pixels)");
        }
    }
}

void OutputChecks::standsInFrame(const Canvas& frame, const std::string& what) {
    const int w = frame.width();
    const int h = frame.height();
    float bottom = 0.0f;
    float border = 0.0f;
    for (int x = 0; x < w; ++x) {
        bottom = std::max(bottom, frame.alphaAt(x, h - 1));
        border = std::max(border, frame.alphaAt(x, 0));
    }
    for (int y = 0; y < h; ++y) {
        border = std::max({border, frame.alphaAt(0, y), frame.alphaAt(w - 1, y)});
    }
    if (bottom < 0.5f) {
        throw std::runtime_error(what + ": the figure does not stand on the bottom edge");
    }
    if (border > 0.0f) {
        throw std::runtime_error(what + ": the figure is cut off at the top or a side");
    }
}

void OutputChecks::loopsSeamlessly(const Wave& wave, const std::string& what) {
    const std::vector<std::int16_t> pcm = wave.pcm16();
    const std::size_t n = pcm.size();
    // Compare the seam with the steps just before and after it: a continuous signal changes
    // about as much across the seam as it does next to it.
    constexpr std::size_t window = 64;
    int nearby = 0;
    for (std::size_t i = 1; i < window; ++i) {
        nearby = std::max({nearby, std::abs(pcm[i] - pcm[i - 1]), std::abs(pcm[n - i] - pcm[n - i - 1])});
    }
    const int seam = std::abs(pcm.front() - pcm.back());
    if (seam * 2 > nearby * 3 + 8) {
        throw std::runtime_error(what + ": the loop jumps by " + std::to_string(seam) + " at its seam, steps near it are " +
                                 std::to_string(nearby));
    }
}

}  // namespace assetgen
