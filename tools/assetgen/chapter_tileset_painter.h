#pragma once

#include "canvas.h"
#include "chapter_look.h"
#include "sketch.h"

namespace assetgen {

// One chapter's tileset: 8 x 4 tiles of 72 pixels, the same meaning at the same index in every
// look, so the chapter maps can swap looks without moving a tile.
class ChapterTilesetPainter {
public:
    static constexpr int tileSize = 72;
    static constexpr int columns = 8;
    static constexpr int rows = 4;

    enum Tile : int {
        groundLeft,
        groundMiddle,
        groundRight,
        platformLeft,
        platformMiddle,
        platformRight,
        ladder,
        ladderTop,
        earthLeft,
        earthMiddle,
        earthRight,
        deepEarth,
        waterSurface,
        waterDeep,
        bridge,
        ornament,
        bush,
        tuft,
        rock,
        trunk,
        crownBottomLeft,
        crownBottomRight,
        crownTopLeft,
        crownTopRight,
        wall,
        roofLeft,
        roofRight,
        window,
        door,
        fence,
        sign,
        borderWall,
    };

    explicit ChapterTilesetPainter(ChapterLook look);

    Canvas tileset() const;

private:
    Canvas tile(int index) const;
    // Soil with its walking surface, rounded where the ground ends and open where it goes on;
    // `bottom` past the tile's edge lets the soil continue into the tile below.
    void drawGround(Canvas& canvas, bool leftEnd, bool rightEnd, bool surface, float bottom) const;
    Path surfaceBand(bool leftEnd, bool rightEnd) const;
    void decorateSurface(Canvas& canvas, const Path& band) const;
    Canvas earthLayer() const;
    void drawDeepEarth(Canvas& canvas) const;
    void drawWater(Canvas& canvas, bool surface) const;
    void drawBridge(Canvas& canvas) const;
    void drawLadder(Canvas& canvas, bool top) const;
    void drawOrnament(Canvas& canvas) const;
    void drawBush(Canvas& canvas) const;
    void drawTuft(Canvas& canvas) const;
    void drawRock(Canvas& canvas) const;
    void drawTrunk(Canvas& canvas) const;
    // The 2 x 2 crown is drawn whole on a 144-pixel canvas and cut into its four tiles.
    Canvas crown() const;
    Canvas roof() const;
    void drawWall(Canvas& canvas) const;
    void drawWindow(Canvas& canvas) const;
    void drawDoor(Canvas& canvas) const;
    void drawFence(Canvas& canvas) const;
    void drawSign(Canvas& canvas) const;
    void drawBorderWall(Canvas& canvas) const;
    void snowCap(const Sketch& sketch, Vec2 centre, float width) const;

    ChapterLook look_;
};

}  // namespace assetgen
