#pragma once

#include <array>
#include <vector>

#include "affine.h"
#include "canvas.h"

namespace assetgen {

// The child is shown as three pictures drawn over each other, bottom first: the body (skin,
// face), the clothes, the hair. Body and hair are drawn light so the game can multiply them by
// the chosen skin and hair colour; the clothes keep their own colours.
enum class CharacterLayer { body = 0, clothes = 1, hair = 2 };

// The colours the body and the hair are multiplied by. White leaves the light layer pictures as
// they are, which is what the files hold.
struct LayerTints {
    Rgba body = Rgba::hex(0xffffff);
    Rgba hair = Rgba::hex(0xffffff);
};

// Where the pieces of one drawing land. Layered, every piece goes to its own layer and
// uncovers itself in the layers above it, so that stacking them gives what one painter working
// in drawing order would have made: a hand drawn over a sleeve cuts the sleeve away under it.
// Whole, everything is painted on one canvas in that order: the reference the layers must match.
class CharacterLayers {
public:
    static constexpr int count = 3;

    CharacterLayers(int size, bool layered, LayerTints tints);

    void fill(CharacterLayer layer, const Path& path, const Rgba& colour);
    void fill(CharacterLayer layer, const Mask& mask, const Rgba& colour);
    Mask maskOf(const Path& path) const { return canvases_[0].maskOf(path); }

    bool layered() const { return layered_; }
    const Canvas& layer(CharacterLayer layer) const;
    // The three layers over each other (layered), or the one canvas (whole).
    Canvas composite() const;
    void mirror();

private:
    Rgba tinted(CharacterLayer layer, const Rgba& colour) const;

    bool layered_;
    LayerTints tints_;
    std::vector<Canvas> canvases_;
    std::array<bool, count> painted_{};
};

// Cartoon drawing as Sketch does it (every shape outlined in a darker tone of its own colour,
// groups sharing one outline), with each shape sent to a layer.
class CharacterSketch {
public:
    struct Piece {
        Path path;
        Rgba colour;
        CharacterLayer layer;
    };

    CharacterSketch(CharacterLayers& layers, const Affine& place, float lineWidth, float lineShade = 0.5f);

    void draw(const Path& path, const Rgba& colour, CharacterLayer layer) const;
    void drawGroup(const std::vector<Piece>& pieces) const;
    // Fills without a line: highlights, cheeks, pupils.
    void plain(const Path& path, const Rgba& colour, CharacterLayer layer) const;
    // Fills only where `clip` is: stripes on a shirt, a belt on a dress.
    void clipped(const Path& path, const Path& clip, const Rgba& colour, CharacterLayer layer) const;

private:
    CharacterLayers& layers_;
    Affine place_;
    float lineWidth_;
    float lineShade_;
};

}  // namespace assetgen
