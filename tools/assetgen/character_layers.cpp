#include "character_layers.h"

#include <algorithm>

namespace assetgen {
namespace {

// A layer above is cut away only where a piece covers it wholly and opaquely. Cutting it by
// partial coverage as well would leave the soft rim of the piece half transparent once the
// layers are stacked (the rim would show neither the piece fully nor what was under it); kept,
// the layer above hides that rim, so stacking never opens a see-through seam.
constexpr float solid = 0.999f;

Rgba multiplied(const Rgba& c, const Rgba& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a}; }

}  // namespace

CharacterLayers::CharacterLayers(int size, bool layered, LayerTints tints) : layered_(layered), tints_(tints) {
    canvases_.assign(layered ? count : 1, Canvas(size, size));
}

Rgba CharacterLayers::tinted(CharacterLayer layer, const Rgba& colour) const {
    switch (layer) {
        case CharacterLayer::body:
            return multiplied(colour, tints_.body);
        case CharacterLayer::hair:
            return multiplied(colour, tints_.hair);
        case CharacterLayer::clothes:
            break;
    }
    return colour;
}

void CharacterLayers::fill(CharacterLayer layer, const Path& path, const Rgba& colour) {
    fill(layer, maskOf(path), colour);
}

void CharacterLayers::fill(CharacterLayer layer, const Mask& mask, const Rgba& colour) {
    const int index = layered_ ? static_cast<int>(layer) : 0;
    canvases_[static_cast<std::size_t>(index)].fill(mask, tinted(layer, colour));
    painted_[static_cast<std::size_t>(index)] = true;
    const bool anythingAbove = std::any_of(painted_.begin() + index + 1, painted_.end(), [](bool p) { return p; });
    if (!layered_ || !anythingAbove || colour.a < solid) {
        return;
    }
    // Cutting is a pass over a whole canvas; most pieces lie over nothing of the layers above.
    for (int above = index + 1; above < count; ++above) {
        Canvas& target = canvases_[static_cast<std::size_t>(above)];
        bool overlaps = false;
        for (int y = 0; y < mask.height() && !overlaps; ++y) {
            for (int x = 0; x < mask.width() && !overlaps; ++x) {
                const int cx = mask.x0() + x;
                const int cy = mask.y0() + y;
                overlaps = mask.local(x, y) >= solid && cx >= 0 && cy >= 0 && cx < target.width() &&
                           cy < target.height() && target.alphaAt(cx, cy) > 0.0f;
            }
        }
        if (!overlaps) {
            continue;
        }
        Mask keep(0, 0, target.width(), target.height());
        for (int y = 0; y < keep.height(); ++y) {
            for (int x = 0; x < keep.width(); ++x) {
                keep.local(x, y) = 1.0f;
            }
        }
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                const int cx = mask.x0() + x;
                const int cy = mask.y0() + y;
                if (mask.local(x, y) >= solid && cx >= 0 && cy >= 0 && cx < keep.width() && cy < keep.height()) {
                    keep.local(cx, cy) = 0.0f;
                }
            }
        }
        target.clipTo(keep);
    }
}

const Canvas& CharacterLayers::layer(CharacterLayer layer) const {
    return canvases_[layered_ ? static_cast<std::size_t>(layer) : 0u];
}

Canvas CharacterLayers::composite() const {
    Canvas out(canvases_.front().width(), canvases_.front().height());
    for (const Canvas& c : canvases_) {
        out.blit(c, 0, 0);
    }
    return out;
}

void CharacterLayers::mirror() {
    for (Canvas& c : canvases_) {
        c = c.mirrored();
    }
}

CharacterSketch::CharacterSketch(CharacterLayers& layers, const Affine& place, float lineWidth, float lineShade)
    : layers_(layers), place_(place), lineWidth_(lineWidth), lineShade_(lineShade) {}

void CharacterSketch::draw(const Path& path, const Rgba& colour, CharacterLayer layer) const {
    drawGroup({{path, colour, layer}});
}

void CharacterSketch::drawGroup(const std::vector<Piece>& pieces) const {
    std::vector<Path> placed;
    placed.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        placed.push_back(piece.path.transformed(place_));
    }
    // Lines are grown in canvas pixels, so every drawing has the same line weight whatever its scale.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        layers_.fill(pieces[i].layer, placed[i].dilated(lineWidth_), pieces[i].colour.shaded(lineShade_));
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        layers_.fill(pieces[i].layer, placed[i], pieces[i].colour);
    }
}

void CharacterSketch::plain(const Path& path, const Rgba& colour, CharacterLayer layer) const {
    layers_.fill(layer, path.transformed(place_), colour);
}

void CharacterSketch::clipped(const Path& path, const Path& clip, const Rgba& colour, CharacterLayer layer) const {
    const Mask shape = layers_.maskOf(path.transformed(place_));
    layers_.fill(layer, shape.intersected(layers_.maskOf(clip.transformed(place_))), colour);
}

}  // namespace assetgen
