/*
 * Holds the looks of eight chapters as plain data: a palette for each, plus the kinds of surface,
 * crown, wall and ornament that set it apart. Each builder starts from a default ChapterLook and
 * changes only what differs, so a kind that it does not mention stays at the type's default. all()
 * gathers the results once, in a fixed order, and hands out the same list from then on. No drawing
 * happens here.
 */
#include "chapter_look.h"

namespace assetgen {
namespace {

// Sets a name and colours only, so it shows the default surface, crown, wall and ornament.
// Changing one of those defaults changes this look, and every other look that leaves that kind
// alone.
ChapterLook meadow() {
    ChapterLook l;
    l.name = "meadow";
    // Some colours work in pairs, and the looks here all keep the same relation: topLight is
    // lighter than top, speck darker than earth, leafDark darker than leaf, and skyBottom lighter
    // than skyTop. A new palette should keep to it, or light and shade would swap places.
    l.top = Rgba::hex(0x6cc644);
    l.topLight = Rgba::hex(0xa8e86a);
    l.earth = Rgba::hex(0x9a6334);
    l.speck = Rgba::hex(0x6e4220);
    l.deep = Rgba::hex(0x6d4a35);
    l.stone = Rgba::hex(0xa6a29a);
    l.water = Rgba::hex(0x4fb3e8);
    l.leaf = Rgba::hex(0x5cb83a);
    l.leafDark = Rgba::hex(0x3d8f2a);
    l.bark = Rgba::hex(0x8a5a32);
    l.wood = Rgba::hex(0xc98a4b);
    l.wallColour = Rgba::hex(0xfff3d6);
    l.roof = Rgba::hex(0xe0523a);
    l.flower = Rgba::hex(0xff6f91);
    l.skyTop = Rgba::hex(0x4aa3ec);
    l.skyBottom = Rgba::hex(0xd3efff);
    // The three run from lightest to darkest in all eight looks. Here the channel sums are 614,
    // 486 and 349, so swapping two entries would turn the order of depth around.
    l.mountains[0] = Rgba::hex(0xa9d3ea);
    l.mountains[1] = Rgba::hex(0x86c69a);
    l.mountains[2] = Rgba::hex(0x5aae55);
    return l;
}

// Changes the crown, wall and ornament but leaves the surface at its default, so the ground
// differs from the meadow's by colour alone.
ChapterLook forest() {
    ChapterLook l;
    l.name = "forest";
    l.crown = ChapterLook::Crown::pine;
    l.wall = ChapterLook::Wall::logs;
    l.ornament = ChapterLook::Ornament::mushroom;
    l.top = Rgba::hex(0x3f9a3a);
    l.topLight = Rgba::hex(0x79c25a);
    l.earth = Rgba::hex(0x6e4a2c);
    l.speck = Rgba::hex(0x4b3019);
    l.deep = Rgba::hex(0x4d3a2e);
    l.stone = Rgba::hex(0x8f9a8c);
    l.water = Rgba::hex(0x3f9fb8);
    l.leaf = Rgba::hex(0x2f8a46);
    l.leafDark = Rgba::hex(0x1e6334);
    l.bark = Rgba::hex(0x6b4426);
    l.wood = Rgba::hex(0xa8733f);
    // Close to the wood colour, since these walls are logs and not plaster.
    l.wallColour = Rgba::hex(0xb07a44);
    l.roof = Rgba::hex(0x5e8c3a);
    l.flower = Rgba::hex(0xe53935);
    l.skyTop = Rgba::hex(0x3f8fc9);
    l.skyBottom = Rgba::hex(0xc9ecd8);
    l.mountains[0] = Rgba::hex(0x9cc7c4);
    l.mountains[1] = Rgba::hex(0x4f9a6e);
    l.mountains[2] = Rgba::hex(0x2d7346);
    return l;
}

// Only the ornament departs from the default kinds; the palette carries the rest of the
// difference.
ChapterLook riverside() {
    ChapterLook l;
    l.name = "riverside";
    l.ornament = ChapterLook::Ornament::cattail;
    l.top = Rgba::hex(0x55c27a);
    l.topLight = Rgba::hex(0x9be8a4);
    l.earth = Rgba::hex(0xa87450);
    l.speck = Rgba::hex(0x7a4f33);
    l.deep = Rgba::hex(0x6f6a66);
    l.stone = Rgba::hex(0x9fb0b8);
    l.water = Rgba::hex(0x38b6e0);
    l.leaf = Rgba::hex(0x67c25a);
    l.leafDark = Rgba::hex(0x3f9646);
    l.bark = Rgba::hex(0x7d5536);
    l.wood = Rgba::hex(0xc08850);
    l.wallColour = Rgba::hex(0xe8f4f8);
    l.roof = Rgba::hex(0x3f7fc8);
    l.flower = Rgba::hex(0xfff176);
    l.skyTop = Rgba::hex(0x39a0e6);
    l.skyBottom = Rgba::hex(0xd6f6ff);
    l.mountains[0] = Rgba::hex(0xa6d8ee);
    l.mountains[1] = Rgba::hex(0x74c0b4);
    l.mountains[2] = Rgba::hex(0x4aa67a);
    return l;
}

ChapterLook town() {
    ChapterLook l;
    l.name = "town";
    // With cobbles on top, the two top colours are greys rather than greens, while the leaves stay
    // green. Surface and top colours have to be changed together.
    l.surface = ChapterLook::Surface::cobbles;
    l.wall = ChapterLook::Wall::bricks;
    l.ornament = ChapterLook::Ornament::lantern;
    l.top = Rgba::hex(0xb3aaa0);
    l.topLight = Rgba::hex(0xd8d0c6);
    l.earth = Rgba::hex(0x8c6f58);
    l.speck = Rgba::hex(0x664e3c);
    l.deep = Rgba::hex(0x6b6460);
    l.stone = Rgba::hex(0xa8a29c);
    l.water = Rgba::hex(0x4aa8d8);
    l.leaf = Rgba::hex(0x5fb548);
    l.leafDark = Rgba::hex(0x3f8a34);
    l.bark = Rgba::hex(0x80583a);
    l.wood = Rgba::hex(0xb87c46);
    // A brick red to go with the brick wall; under another wall kind it would colour that wall
    // instead.
    l.wallColour = Rgba::hex(0xd9774a);
    l.roof = Rgba::hex(0x8e3b46);
    l.flower = Rgba::hex(0xff5252);
    l.skyTop = Rgba::hex(0x5b9de0);
    l.skyBottom = Rgba::hex(0xf3e6d8);
    l.mountains[0] = Rgba::hex(0xbcc8dc);
    l.mountains[1] = Rgba::hex(0x98aec2);
    l.mountains[2] = Rgba::hex(0x7f9a86);
    return l;
}

// Like the riverside, this look keeps the default surface, crown and wall and picks only its
// ornament.
ChapterLook hills() {
    ChapterLook l;
    l.name = "hills";
    l.ornament = ChapterLook::Ornament::sunflower;
    l.top = Rgba::hex(0x9ccc3c);
    l.topLight = Rgba::hex(0xd4ee72);
    l.earth = Rgba::hex(0xc08a4c);
    l.speck = Rgba::hex(0x8f6232);
    l.deep = Rgba::hex(0x8a6f5a);
    l.stone = Rgba::hex(0xbab0a0);
    l.water = Rgba::hex(0x52b8e0);
    l.leaf = Rgba::hex(0x8cc63f);
    l.leafDark = Rgba::hex(0x5e9a2c);
    l.bark = Rgba::hex(0x94643a);
    l.wood = Rgba::hex(0xd09a56);
    l.wallColour = Rgba::hex(0xfbe9b7);
    l.roof = Rgba::hex(0xc0603a);
    l.flower = Rgba::hex(0xffd54f);
    l.skyTop = Rgba::hex(0x54b0f0);
    l.skyBottom = Rgba::hex(0xfff4cf);
    l.mountains[0] = Rgba::hex(0xc6dcc8);
    l.mountains[1] = Rgba::hex(0xaed27a);
    l.mountains[2] = Rgba::hex(0x8cc04a);
    return l;
}

ChapterLook autumn() {
    ChapterLook l;
    l.name = "autumn";
    // The surface is fallen leaves, so top and topLight are oranges close to leaf, and leafDark is
    // a deeper orange instead of a dark green.
    l.surface = ChapterLook::Surface::leaves;
    l.ornament = ChapterLook::Ornament::pumpkin;
    l.top = Rgba::hex(0xd98b2b);
    l.topLight = Rgba::hex(0xf7c25a);
    l.earth = Rgba::hex(0x8a5530);
    l.speck = Rgba::hex(0x5e3519);
    l.deep = Rgba::hex(0x64483a);
    l.stone = Rgba::hex(0xa39a8e);
    l.water = Rgba::hex(0x4d9fc8);
    l.leaf = Rgba::hex(0xf08a24);
    l.leafDark = Rgba::hex(0xc85a1c);
    l.bark = Rgba::hex(0x6e4426);
    l.wood = Rgba::hex(0xb97840);
    l.wallColour = Rgba::hex(0xf5e1c0);
    l.roof = Rgba::hex(0x7a4a8c);
    l.flower = Rgba::hex(0xd84315);
    l.skyTop = Rgba::hex(0x6aa2d8);
    l.skyBottom = Rgba::hex(0xffe2b8);
    l.mountains[0] = Rgba::hex(0xd6c4c8);
    l.mountains[1] = Rgba::hex(0xd8a06a);
    l.mountains[2] = Rgba::hex(0xb8763c);
    return l;
}

// Shares the pine crown and log wall with the forest, yet sets them itself: no look is built from
// another, so a change to the forest does not reach this one.
ChapterLook snow() {
    ChapterLook l;
    l.name = "snow";
    l.surface = ChapterLook::Surface::snow;
    l.crown = ChapterLook::Crown::pine;
    l.wall = ChapterLook::Wall::logs;
    l.ornament = ChapterLook::Ornament::snowman;
    // The only look that turns this on; the others keep the default.
    l.snowCaps = true;
    l.top = Rgba::hex(0xf4f9ff);
    // Already full white, so top has to stay a little below it for the highlight to show at all.
    l.topLight = Rgba::hex(0xffffff);
    l.earth = Rgba::hex(0x7d8fb0);
    l.speck = Rgba::hex(0x5d6d8f);
    l.deep = Rgba::hex(0x5b6688);
    l.stone = Rgba::hex(0xa4b2c8);
    l.water = Rgba::hex(0x7cc8f0);
    l.leaf = Rgba::hex(0x2e8b6a);
    l.leafDark = Rgba::hex(0x1d6650);
    l.bark = Rgba::hex(0x6e4a34);
    l.wood = Rgba::hex(0xa87a52);
    l.wallColour = Rgba::hex(0xb5794a);
    l.roof = Rgba::hex(0x3f6fb5);
    l.flower = Rgba::hex(0xe53950);
    l.skyTop = Rgba::hex(0x7fa8dc);
    l.skyBottom = Rgba::hex(0xeef6ff);
    l.mountains[0] = Rgba::hex(0xdbe6f4);
    l.mountains[1] = Rgba::hex(0xb7cbe6);
    l.mountains[2] = Rgba::hex(0x8fadd6);
    return l;
}

// Sets the surface, crown and ornament but no wall kind, so its white wallColour goes on the
// default wall.
ChapterLook seaside() {
    ChapterLook l;
    l.name = "seaside";
    l.surface = ChapterLook::Surface::sand;
    l.crown = ChapterLook::Crown::palm;
    l.ornament = ChapterLook::Ornament::shell;
    l.top = Rgba::hex(0xf3d98a);
    l.topLight = Rgba::hex(0xfff1c2);
    l.earth = Rgba::hex(0xd9b56a);
    l.speck = Rgba::hex(0xb08a44);
    l.deep = Rgba::hex(0xa08a6a);
    l.stone = Rgba::hex(0xc4b8a4);
    l.water = Rgba::hex(0x26b5d8);
    l.leaf = Rgba::hex(0x4cbf50);
    l.leafDark = Rgba::hex(0x2e8f3a);
    l.bark = Rgba::hex(0xa9784a);
    l.wood = Rgba::hex(0xc49a66);
    l.wallColour = Rgba::hex(0xffffff);
    l.roof = Rgba::hex(0x2f86c8);
    l.flower = Rgba::hex(0xff7f6a);
    l.skyTop = Rgba::hex(0x2ea6ee);
    l.skyBottom = Rgba::hex(0xcff4ff);
    l.mountains[0] = Rgba::hex(0xb4e0f0);
    l.mountains[1] = Rgba::hex(0x9bd4c0);
    l.mountains[2] = Rgba::hex(0x6fbf8a);
    return l;
}

}  // namespace

// The list is built on the first call, and the language makes that happen once even if several
// threads arrive together. Callers get a reference to the one list, which lives until the program
// ends, so they need not copy it.
const std::vector<ChapterLook>& ChapterLook::all() {
    // The position is a chapter's index, from meadow at 0 to seaside at 7. A new builder has no
    // effect until it is named here, and inserting it anywhere but at the end shifts the looks
    // that follow.
    static const std::vector<ChapterLook> looks{meadow(), forest(), riverside(), town(),
                                                hills(),  autumn(), snow(),      seaside()};
    return looks;
}

}  // namespace assetgen
