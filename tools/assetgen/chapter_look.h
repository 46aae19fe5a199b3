#pragma once

#include <string>
#include <vector>

#include "color.h"

namespace assetgen {

// Colours and choices of one chapter's world: its tiles, mountains, buildings and sky all read
// from here, so a look stays one look across every picture drawn for it.
struct ChapterLook {
    enum class Surface { grass, cobbles, snow, sand, leaves };
    enum class Crown { round, pine, palm };
    enum class Wall { plaster, bricks, logs };
    enum class Ornament { daisy, mushroom, cattail, lantern, sunflower, pumpkin, snowman, shell };

    std::string name;  // the folder and file name: "meadow", "forest", ...
    Surface surface = Surface::grass;
    Crown crown = Crown::round;
    Wall wall = Wall::plaster;
    Ornament ornament = Ornament::daisy;
    bool snowCaps = false;  // snow lies on roofs, bushes, rocks and fences

    Rgba top;       // grass, snow, sand or cobble colour of the walking surface
    Rgba topLight;  // its sunny edge
    Rgba earth;     // the soil under the surface
    Rgba speck;     // crumbs in the soil
    Rgba deep;      // deep rock under the soil
    Rgba stone;     // pebbles, rocks, the border wall
    Rgba water;     // water surface colour; the deep water is darker
    Rgba leaf;      // bushes and tree crowns
    Rgba leafDark;
    Rgba bark;
    Rgba wood;  // ladders, fences, signs, bridges
    Rgba wallColour;
    Rgba roof;
    Rgba flower;  // small flowers, berries and fruit
    Rgba skyTop;
    Rgba skyBottom;
    Rgba mountains[3];  // far to near

    // The eight looks in chapter order: chapter k uses all()[k - 1].
    static const std::vector<ChapterLook>& all();
};

}  // namespace assetgen
