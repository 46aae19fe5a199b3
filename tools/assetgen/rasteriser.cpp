/*
 * Turns a path into a mask of pixel coverage from 0 to 1. The path's bounds, cut to the canvas,
 * place the mask; edges are then crossed with horizontal sample lines, and each crossing is stored
 * in the bucket of its line. Sorting a bucket by x and adding up the windings yields the filled
 * spans, whose exact widths are added to the pixels they touch.
 */
#include "rasteriser.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assetgen {
namespace {

struct Crossing {
    float x;
    int winding;
};

}  // namespace

Mask Rasteriser::rasterise(const Path& path, int canvasWidth, int canvasHeight) {
    float minX = std::numeric_limits<float>::max();
    float minY = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = maxX;
    for (const Path::Contour& c : path.contours()) {
        for (const Vec2& p : c) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (path.empty()) {
        return {};
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(canvasWidth, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(canvasHeight, static_cast<int>(std::ceil(maxY)) + 1);
    Mask mask(x0, y0, x1 - x0, y1 - y0);
    if (mask.width() == 0 || mask.height() == 0) {
        return mask;
    }

    const int rows = mask.height() * samplesPerRow;
    std::vector<std::vector<Crossing>> buckets(static_cast<std::size_t>(rows));
    const float step = 1.0f / static_cast<float>(samplesPerRow);
    for (const Path::Contour& c : path.contours()) {
        for (std::size_t i = 0, n = c.size(); i < n; ++i) {
            Vec2 p = c[i];
            Vec2 q = c[(i + 1) % n];
            // A horizontal edge crosses no sample line and would divide by zero in the slope.
            if (p.y == q.y) {
                continue;
            }
            int winding = 1;
            if (p.y > q.y) {
                std::swap(p, q);
                winding = -1;
            }
            // Sample row k sits at y0 + (k + 0.5) * step; take the rows with p.y <= y < q.y.
            const int kFirst = std::max(0, static_cast<int>(std::ceil((p.y - static_cast<float>(y0)) / step - 0.5f)));
            // The half-open range counts a vertex shared by two edges once. An edge from y0 to y0
            // + 1 gives kFirst 0 and kEnd 5, so it meets the five lines of that pixel row.
            const int kEnd = std::min(rows, static_cast<int>(std::ceil((q.y - static_cast<float>(y0)) / step - 0.5f)));
            const float slope = (q.x - p.x) / (q.y - p.y);
            for (int k = kFirst; k < kEnd; ++k) {
                const float y = static_cast<float>(y0) + (static_cast<float>(k) + 0.5f) * step;
                buckets[static_cast<std::size_t>(k)].push_back({p.x + (y - p.y) * slope, winding});
            }
        }
    }

    for (int k = 0; k < rows; ++k) {
        std::vector<Crossing>& row = buckets[static_cast<std::size_t>(k)];
        if (row.empty()) {
            continue;
        }
        std::sort(row.begin(), row.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        const int ly = k / samplesPerRow;
        int winding = 0;
        for (std::size_t i = 0; i + 1 < row.size(); ++i) {
            winding += row[i].winding;
            if (winding == 0) {
                continue;
            }
            // Crossings outside the box are moved to its border, so a shape cut off by the canvas
            // still fills up to the edge.
            const float xa = std::clamp(row[i].x, static_cast<float>(x0), static_cast<float>(x1));
            const float xb = std::clamp(row[i + 1].x, static_cast<float>(x0), static_cast<float>(x1));
            if (xb <= xa) {
                continue;
            }
            const int pa = static_cast<int>(std::floor(xa));
            const int pb = std::min(x1 - 1, static_cast<int>(std::floor(xb)));
            for (int px = pa; px <= pb; ++px) {
                const float left = std::max(xa, static_cast<float>(px));
                const float right = std::min(xb, static_cast<float>(px + 1));
                if (right > left) {
                    // A span from 2.25 to 4 adds 0.75 * 0.2 = 0.15 to pixel 2 and 0.2 to pixel 3.
                    mask.local(px - x0, ly) += (right - left) * step;
                }
            }
        }
    }
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x) {
            // Five additions of a rounded 0.2 may end slightly above 1.
            mask.local(x, y) = std::min(mask.local(x, y), 1.0f);
        }
    }
    return mask;
}

}  // namespace assetgen
