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
        throw std::runtime_error(what + ": the loop jumps by " + std::to_string(seam) +
                                 " at its seam, steps near it are " + std::to_string(nearby));
    }
}

namespace {

// Compares, line by line, the wrap-around step with the steps just beside it, like the sound
// loop check: a picture that continues changes about as much across its seam as next to it (a
// stone lying on the seam makes both large), while a grass line that comes back a pixel higher or
// a stone cut off at the edge is a step that nothing beside it explains. `step(i, k)` is the
// difference at position k along the seam between line i and line i + 1, the last line stepping
// back to line 0.
template <typename Step>
void checkWrap(int lines, int span, Step step, const std::string& what, const char* direction) {
    int broken = 0;
    int worst = 0;
    int worstAt = 0;
    for (int k = 0; k < span; ++k) {
        int nearby = 0;
        for (int j = std::max(0, k - 1); j <= std::min(span - 1, k + 1); ++j) {
            for (int i = 0; i < 3; ++i) {
                nearby = std::max({nearby, step(i, j), step(lines - 2 - i, j)});
            }
        }
        const int seam = step(lines - 1, k);
        // Faint steps are let through: a pale blotch whose edge happens to lie along the seam
        // makes one, and nobody sees it.
        if (2 * seam > 3 * nearby + 48 && seam > 96) {
            ++broken;
            if (seam - nearby > worst) {
                worst = seam - nearby;
                worstAt = k;
            }
        }
    }
    // One odd pixel is rounding; a line or an edge that breaks is several.
    if (broken > 1) {
        throw std::runtime_error(what + ": does not repeat " + direction + " without a seam (" +
                                 std::to_string(broken) + " pixels break at the seam, the worst at " +
                                 std::to_string(worstAt) + ")");
    }
}

}  // namespace

// Premultiplied, so a transparent pixel counts the same whatever its colour.
OutputChecks::Pixels::Pixels(const Canvas& picture)
    : width_(picture.width()), height_(picture.height()), bytes_(picture.rgba8()) {
    for (std::size_t i = 0; i < bytes_.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c) {
            bytes_[i + c] = static_cast<std::uint8_t>(bytes_[i + c] * bytes_[i + 3] / 255);
        }
    }
}

int OutputChecks::Pixels::difference(int x0, int y0, int x1, int y1) const {
    const std::size_t a = index(x0, y0);
    const std::size_t b = index(x1, y1);
    int sum = 0;
    for (std::size_t c = 0; c < 4; ++c) {
        sum += std::abs(static_cast<int>(bytes_[a + c]) - static_cast<int>(bytes_[b + c]));
    }
    return sum;
}

void OutputChecks::repeatsAcross(const Pixels& pixels, Area area, const std::string& what) {
    checkWrap(
        area.width, area.height,
        [&](int i, int y) {
            return pixels.difference(area.x + i, area.y + y, area.x + (i + 1) % area.width, area.y + y);
        },
        what, "left to right");
}

void OutputChecks::repeatsDown(const Pixels& pixels, Area area, const std::string& what) {
    checkWrap(
        area.height, area.width,
        [&](int i, int x) {
            return pixels.difference(area.x + x, area.y + i, area.x + x, area.y + (i + 1) % area.height);
        },
        what, "top to bottom");
}

void OutputChecks::covers(const Pixels& pixels, Area area, float share, const std::string& what) {
    long painted = 0;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            painted += pixels.alpha(area.x + x, area.y + y) > 128 ? 1 : 0;
        }
    }
    const float got = static_cast<float>(painted) / static_cast<float>(area.width * area.height);
    if (got < share) {
        throw std::runtime_error(what + ": only " + std::to_string(static_cast<int>(got * 100.0f)) +
                                 "% painted, expected at least " + std::to_string(static_cast<int>(share * 100.0f)) +
                                 "%");
    }
}

void OutputChecks::repeatsAcross(const Canvas& picture, const std::string& what) {
    repeatsAcross(Pixels(picture), {0, 0, picture.width(), picture.height()}, what);
}

void OutputChecks::covers(const Canvas& picture, float share, const std::string& what) {
    covers(Pixels(picture), {0, 0, picture.width(), picture.height()}, share, what);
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
