#pragma once

#include <vector>

#include "affine.h"
#include "vec2.h"

namespace assetgen {

// A filled shape made of closed contours, combined by the non-zero winding rule, so adding a
// contour that overlaps another one unites them.
class Path {
public:
    using Contour = std::vector<Vec2>;

    static Path circle(Vec2 centre, float radius);
    static Path ellipse(Vec2 centre, float rx, float ry, float angle = 0.0f);
    static Path rect(float x, float y, float w, float h);
    // Rounded rectangle centred on `centre`, turned by `angle` radians around it.
    static Path roundedRect(Vec2 centre, float w, float h, float radius, float angle = 0.0f);
    // A rounded limb from `a` to `b`: both ends are half circles of the given radius.
    static Path capsule(Vec2 a, Vec2 b, float radius);
    static Path polygon(const Contour& points);
    // A thick line through the points with round joins and caps.
    static Path polyline(const Contour& points, float width);
    // Points on an elliptic arc from angle a0 to a1 (radians, y down, 0 = +x).
    static Contour arc(Vec2 centre, float rx, float ry, float a0, float a1);

    Path& add(const Path& other);
    Path transformed(const Affine& map) const;
    // The shape grown by `distance` on every side: the outline that a cartoon line is drawn with.
    Path dilated(float distance) const;

    const std::vector<Contour>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }

private:
    void addContour(Contour contour);

    std::vector<Contour> contours_;
};

}  // namespace assetgen
