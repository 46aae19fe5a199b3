#pragma once

#include <vector>

#include "affine.h"
#include "canvas.h"

namespace assetgen {

// Cartoon drawing onto a canvas through a placement map: every shape gets a line in a darker
// tone of its own colour. Shapes drawn as one group share their line, so the two parts of a limb
// or the bumps of a cloud read as one outline.
class Sketch {
public:
    struct Piece {
        Path path;
        Rgba colour;
    };

    Sketch(Canvas& canvas, const Affine& place, float lineWidth, float lineShade = 0.5f);

    void draw(const Path& path, const Rgba& colour) const;
    void drawGroup(const std::vector<Piece>& pieces) const;
    // Fills without a line: highlights, cheeks, pupils.
    void plain(const Path& path, const Rgba& colour) const;
    void plain(const Path& path, const Paint& paint) const;
    // Fills only where `clip` is: stripes on a shirt, a belt on a dress.
    void clipped(const Path& path, const Path& clip, const Rgba& colour) const;

    Canvas& canvas() const { return canvas_; }

private:
    Canvas& canvas_;
    Affine place_;
    float lineWidth_;
    float lineShade_;
};

}  // namespace assetgen
