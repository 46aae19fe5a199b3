/*
 * Builds shapes as sets of closed polygons, with curves broken into short straight edges. The
 * shape makers produce their points, partly through arc, and hand them to addContour, which drops
 * contours too small to enclose anything and gives the rest a positive signed area. Paths can then
 * be merged, mapped or grown. Growing relies on that orientation to tell outside from inside, so a
 * new contour must enter through addContour too.
 */
#include "path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {
namespace {

constexpr float pi = std::numbers::pi_v<float>;

// Short segments keep curves smooth even when a drawing is later scaled up (the menu icon).
int segmentsFor(float radius, float sweep) {
    // Edges are at most about 0.6 units long until the upper limit is reached: a full circle of
    // radius 10 is 62.8 long and gets 105 segments. Even a zero radius gets 8.
    const float length = std::fabs(sweep) * radius;
    return std::clamp(static_cast<int>(std::ceil(length / 0.6f)), 8, 1024);
}

// Shoelace sum: the corners (0,0), (1,0), (1,1), (0,1) give +1, and the same corners in reverse
// give -1.
float signedArea(const Path::Contour& c) {
    float sum = 0.0f;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Vec2 p = c[i];
        const Vec2 q = c[(i + 1) % n];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum * 0.5f;
}

Vec2 normalised(Vec2 v) {
    const float len = v.length();
    // A near-zero vector has no direction and comes back as zero instead of being divided by its
    // tiny length.
    return len > 1e-6f ? v * (1.0f / len) : Vec2{0.0f, 0.0f};
}

}  // namespace

void Path::addContour(Contour contour) {
    if (contour.size() < 3) {
        return;
    }
    // One orientation for every contour, so that overlapping contours unite instead of cancelling.
    if (signedArea(contour) < 0.0f) {
        std::reverse(contour.begin(), contour.end());
    }
    contours_.push_back(std::move(contour));
}

// Both ends are included, so n segments give n + 1 points.
Path::Contour Path::arc(Vec2 centre, float rx, float ry, float a0, float a1) {
    const int n = segmentsFor(std::max(rx, ry), a1 - a0);
    Contour points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n);
        points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

namespace {
// A shape drawn around the origin, turned by `angle` and moved to `centre`, as a path of its own.
Path placedContour(Path::Contour points, Vec2 centre, float angle) {
    const Affine place = Affine::translation(centre) * Affine::rotation(angle);
    for (Vec2& p : points) {
        p = place.apply(p);
    }
    return Path::polygon(points);
}
}  // namespace

Path Path::circle(Vec2 centre, float radius) { return ellipse(centre, radius, radius); }

Path Path::ellipse(Vec2 centre, float rx, float ry, float angle) {
    Contour points = arc({0.0f, 0.0f}, rx, ry, 0.0f, 2.0f * pi);
    // The point at 2 pi repeats the one at 0; kept, it would leave a closing edge too short to
    // give dilated a usable direction.
    points.pop_back();
    return placedContour(std::move(points), centre, angle);
}

Path Path::rect(float x, float y, float w, float h) {
    return polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

Path Path::roundedRect(Vec2 centre, float w, float h, float radius, float angle) {
    // A 10 x 4 box asked for radius 3 gets 2. Neither side may be negative, since clamp needs an
    // upper bound of at least 0.
    radius = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float hx = w * 0.5f - radius;
    const float hy = h * 0.5f - radius;
    Contour points;
    const Vec2 corners[4] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    for (int k = 0; k < 4; ++k) {
        const float a0 = static_cast<float>(k) * pi * 0.5f;
        Contour corner = arc(corners[k], radius, radius, a0, a0 + pi * 0.5f);
        points.insert(points.end(), corner.begin(), corner.end());
    }
    return placedContour(std::move(points), centre, angle);
}

Path Path::capsule(Vec2 a, Vec2 b, float radius) {
    const Vec2 d = b - a;
    // When both ends coincide, atan2(0, 0) gives 0 and the two half circles form a plain circle.
    const float heading = std::atan2(d.y, d.x);
    Contour points = arc(b, radius, radius, heading - pi * 0.5f, heading + pi * 0.5f);
    Contour back = arc(a, radius, radius, heading + pi * 0.5f, heading + pi * 1.5f);
    points.insert(points.end(), back.begin(), back.end());
    Path path;
    path.addContour(std::move(points));
    return path;
}

Path Path::polygon(const Contour& points) {
    Path path;
    path.addContour(points);
    return path;
}

Path Path::polyline(const Contour& points, float width) {
    Path path;
    const float r = width * 0.5f;
    // Writing i + 1 on the left keeps an empty list from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 p = points[i];
        const Vec2 q = points[i + 1];
        const Vec2 n = normalised(Vec2{-(q.y - p.y), q.x - p.x}) * r;
        path.addContour({p + n, q + n, q - n, p - n});
    }
    // Discs round the joints and ends, and a single point still gives a dot.
    for (const Vec2& p : points) {
        path.add(circle(p, r));
    }
    return path;
}

Path& Path::add(const Path& other) {
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path Path::transformed(const Affine& map) const {
    Path out;
    for (const Contour& c : contours_) {
        Contour mapped;
        mapped.reserve(c.size());
        for (const Vec2& p : c) {
            mapped.push_back(map.apply(p));
        }
        // A mirroring map flips the signed area, and addContour turns the contour back.
        out.addContour(std::move(mapped));
    }
    return out;
}

Path Path::dilated(float distance) const {
    Path out;
    for (const Contour& c : contours_) {
        const std::size_t n = c.size();
        Contour grown;
        grown.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned index from wrapping below zero at i = 0.
            const Vec2 prev = c[(i + n - 1) % n];
            const Vec2 cur = c[i];
            const Vec2 next = c[(i + 1) % n];
            // addContour gives every contour a positive signed area, for which (dy, -dx) points outwards.
            const Vec2 e0 = normalised(cur - prev);
            const Vec2 e1 = normalised(next - cur);
            const Vec2 n0{e0.y, -e0.x};
            const Vec2 n1{e1.y, -e1.x};
            Vec2 bisector = normalised(n0 + n1);
            if (bisector.length() < 0.5f) {
                bisector = n1;  // a full turn back: no bisector to follow
            }
            // Dividing by this cosine moves both edges out by the full distance: at a square's
            // corner it is 0.707, so distance 2 gives a reach of 2.83, or 2 along each axis. The
            // floor of 0.5 caps the reach at twice the distance.
            const float cosHalf = bisector.x * n1.x + bisector.y * n1.y;
            // A miter limit keeps sharp corners (arrow heads, hair spikes) from spiking out.
            const float reach = distance / std::max(cosHalf, 0.5f);
            grown.push_back(cur + bisector * reach);
        }
        out.addContour(std::move(grown));
    }
    return out;
}

}  // namespace assetgen
