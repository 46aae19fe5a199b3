#include "output_checks.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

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

namespace {

// Premultiplied 8-bit pixels, so a transparent pixel counts the same whatever its colour.
class PixelReader {
public:
    explicit PixelReader(const Canvas& picture) : width_(picture.width()), bytes_(picture.rgba8()) {}

    int difference(int x0, int y0, int x1, int y1) const {
        const std::size_t a = (static_cast<std::size_t>(y0) * width_ + x0) * 4;
        const std::size_t b = (static_cast<std::size_t>(y1) * width_ + x1) * 4;
        int sum = 0;
        for (int c = 0; c < 4; ++c) {
            const int va = c == 3 ? bytes_[a + 3] : bytes_[a + c] * bytes_[a + 3] / 255;
            const int vb = c == 3 ? bytes_[b + 3] : bytes_[b + c] * bytes_[b + 3] / 255;
            sum += std::abs(va - vb);
        }
        return sum;
    }

    int alpha(int x, int y) const { return bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3]; }

private:
    int width_;
    std::vector<std::uint8_t> bytes_;
};

// Compares the wrap-around step with the steps just beside it, like the sound loop check: a
// picture that continues changes about as much across its seam as next to it (a stone lying on
// the seam makes both large), while a shifted grass line or a cut stone is a step of its own.
// `step(i)` is the summed difference between line i and line i + 1, the last line stepping back
// to line 0.
template <typename Step>
void checkWrap(int lines, int span, Step step, const std::string& what, const char* direction) {
    long nearby = 0;
    for (int i = 0; i < 3; ++i) {
        nearby = std::max({nearby, step(i), step(lines - 2 - i)});
    }
    const long seam = step(lines - 1);
    if (seam * 2 > nearby * 3 + 3L * span) {
        throw std::runtime_error(what + ": does not repeat " + direction + " without a seam (step " + std::to_string(seam) +
                                 " at the seam, " + std::to_string(nearby) + " beside it)");
    }
}

}  // namespace

void OutputChecks::repeatsAcross(const Canvas& picture, Area area, const std::string& what) {
    const PixelReader pixels(picture);
    checkWrap(
        area.width, area.height,
        [&](int i) {
            const int next = (i + 1) % area.width;
            long sum = 0;
            for (int y = 0; y < area.height; ++y) {
                sum += pixels.difference(area.x + i, area.y + y, area.x + next, area.y + y);
            }
            return sum;
        },
        what, "left to right");
}

void OutputChecks::repeatsDown(const Canvas& picture, Area area, const std::string& what) {
    const PixelReader pixels(picture);
    checkWrap(
        area.height, area.width,
        [&](int i) {
            const int next = (i + 1) % area.height;
            long sum = 0;
            for (int x = 0; x < area.width; ++x) {
                sum += pixels.difference(area.x + x, area.y + i, area.x + x, area.y + next);
            }
            return sum;
        },
        what, "top to bottom");
}

void OutputChecks::covers(const Canvas& picture, Area area, float share, const std::string& what) {
    const PixelReader pixels(picture);
    long painted = 0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            painted += pixels.alpha(area.x + x, area.y + y) > 128 ? 1 : 0;
        }
    }
    const float got = static_cast<float>(painted) / static_cast<float>(area.width * area.height);
    if (got < share) {
        throw std::runtime_error(what + ": only " + std::to_string(static_cast<int>(got * 100.0f)) +
                                 "% painted, expected at least " + std::to_string(static_cast<int>(share * 100.0f)) + "%");
    }
}

void OutputChecks::cycleChanges(const std::vector<Canvas>& frames, int pixels, const std::string& what) {
    const std::size_t n = frames.size();
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const Canvas& frame : frames) {
        bytes.push_back(frame.rgba8());
    }
    for (std::size_t i = 0; i < n; ++i) {
        const auto& a = bytes[i];
        const auto& b = bytes[(i + 1) % n];
        int changed = 0;
        for (std::size_t p = 0; p < a.size(); p += 4) {
            int most = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                most = std::max(most, std::abs(static_cast<int>(a[p + c]) - static_cast<int>(b[p + c])));
            }
            changed += most > 48 ? 1 : 0;
        }
        if (changed < pixels) {
            throw std::runtime_error(what + ": picture " + std::to_string(i) + " and the next barely differ (" +
                                     std::to_string(changed) + " pixels)");
        }
    }
}

}  // namespace assetgen
