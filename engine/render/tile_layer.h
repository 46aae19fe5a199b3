#pragma once
// A grid of tiles in the world: one world unit a cell, the grid's bottom-left corner at the
// object's position, rows counted from the top as a map editor lists them. Made by a map (see
// content/chapters/README.md); a scene file sets only `sortingOrder` and `color`.
//
// Drawing a whole chapter tile by tile would cost a sprite's price per tile every frame, so the
// grid is drawn in chunks of chunkSize x chunkSize cells, and only the chunks the camera sees.
// Each chunk is composed once into a few pictures: rectangles of used cells (a row's runs of
// tiles, merged with the rows below that have the same run), so a solid ground is one picture
// that the renderer copies without blending, and the sky between trees costs nothing. Chunks
// are composed when first seen, forgotten when unseen for a while or when the object is
// switched off, and composed again when one of their tiles changes. The pictures are plain
// images, so a renderer made anew simply uploads them again.
//
// Tiled's flip bits are honoured (horizontal, vertical, diagonal); the hexagonal turn is not a
// thing on a square grid and is rejected. The layer is drawn unturned: its object's rotation
// is not applied, its scale is (a negative one mirrors).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/tile_set.h"
#include "engine/render/world_drawable.h"

namespace engine {

struct TileGrid {
    int width = 0, height = 0;          // cells
    int cellWidth = 0, cellHeight = 0;  // pixels of one tile; every tileset used has this size
    std::vector<std::uint32_t> gids;    // row by row from the top; 0 is an empty cell
    std::vector<std::shared_ptr<const TileSet>> tileSets;
};

// What is wrong with a grid ("" when nothing is): its size, a gid no tileset has, a tileset
// without a fitting picture, a flip bit that cannot be honoured. Cells are named by column and
// row, both from 0, rows from the top.
std::string tileGridProblem(const TileGrid& grid);

class TileLayer : public Component, public WorldDrawable {
public:
    static constexpr std::uint32_t flippedHorizontally = 0x80000000u;
    static constexpr std::uint32_t flippedVertically = 0x40000000u;
    static constexpr std::uint32_t flippedDiagonally = 0x20000000u;
    static constexpr std::uint32_t rotatedHexagonal = 0x10000000u;
    static constexpr std::uint32_t gidBits = 0x0FFFFFFFu;
    static constexpr int chunkSize = 8;
    // A chunk not drawn for this many of the layer's draws (two seconds at 60 a second) lets go
    // of its picture.
    static constexpr std::uint64_t keepUnseenDraws = 120;

    int sortingOrder = 0;
    Color color{1, 1, 1, 1};

    // Throws BindError naming the problem (see tileGridProblem).
    void setGrid(TileGrid grid);
    const TileGrid& grid() const { return grid_; }
    // The gid at a cell, flip bits included; 0 outside the grid.
    std::uint32_t tile(int column, int row) const;
    // Changes one cell (the chunk that holds it is composed again when next drawn). Throws
    // BindError for a cell outside the grid or a gid the grid's tilesets do not have.
    void setTile(int column, int row, std::uint32_t gid);

    int drawOrder() const override { return sortingOrder; }
    void drawWorld(Renderer& r, const CameraView& view) const override;
    void onDeactivated() override { forget(); }
    void onDetached() override { forget(); }

    // Chunks composed since the grid was set, and those holding a picture now.
    int chunkBuilds() const { return builds_; }
    int cachedChunks() const { return static_cast<int>(live_.size()); }

private:
    struct Piece {
        ImagePtr image;
        int col0 = 0, row0 = 0, cols = 0, rows = 0;  // the cells the picture covers
    };
    struct Chunk {
        std::vector<Piece> pieces;
        bool built = false;
        std::uint64_t lastDrawn = 0;
    };
    int chunkColumns() const { return (grid_.width + chunkSize - 1) / chunkSize; }
    int chunkRows() const { return (grid_.height + chunkSize - 1) / chunkSize; }
    void build(Chunk& c, int chunkColumn, int chunkRow) const;
    ImagePtr compose(const Piece& p) const;
    void drop(std::size_t index) const;
    void forgetUnseen() const;
    void forget();

    TileGrid grid_;
    mutable std::vector<Chunk> chunks_;
    mutable std::vector<std::size_t> live_;  // chunks holding a picture
    mutable std::uint64_t draws_ = 0;
    mutable int builds_ = 0;
};

}  // namespace engine
