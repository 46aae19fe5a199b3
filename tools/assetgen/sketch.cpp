/*
 * Maps shapes through the placement, then fills them on the canvas; an outlined shape is a grown,
 * darker copy with the real shape on top, so the line is the rim left uncovered.
 */
#include "sketch.h"

namespace assetgen {

Sketch::Sketch(Canvas& canvas, const Affine& place, float lineWidth, float lineShade)
    : canvas_(canvas), place_(place), lineWidth_(lineWidth), lineShade_(lineShade) {}

void Sketch::draw(const Path& path, const Rgba& colour) const { drawGroup({{path, colour}}); }

void Sketch::drawGroup(const std::vector<Piece>& pieces) const {
    std::vector<Path> placed;
    placed.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        placed.push_back(piece.path.transformed(place_));
    }
    // Lines are grown in canvas pixels, so every drawing has the same line weight whatever its scale.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        canvas_.fill(placed[i].dilated(lineWidth_), pieces[i].colour.shaded(lineShade_));
    }
    // This pass waits until all the grown copies are down. Filling piece by piece would let a
    // later piece's dark line cut across an earlier piece's colour.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        canvas_.fill(placed[i], pieces[i].colour);
    }
}

void Sketch::plain(const Path& path, const Rgba& colour) const { canvas_.fill(path.transformed(place_), colour); }

void Sketch::plain(const Path& path, const Paint& paint) const { canvas_.fill(path.transformed(place_), paint); }

void Sketch::clipped(const Path& path, const Path& clip, const Rgba& colour) const {
    // Path and clip go through the same placement, so both are given in drawing coordinates.
    const Mask shape = canvas_.maskOf(path.transformed(place_));
    canvas_.fill(shape.intersected(canvas_.maskOf(clip.transformed(place_))), colour);
}

}  // namespace assetgen
