/*
 * Checks a grid of tile ids, then turns the parts the camera sees into composed pictures and hands
 * them to the renderer. setGrid and setTile validate before they store, and build and compose rely
 * on that without checking again. drawWorld maps the view into cell coordinates, builds a chunk it
 * meets unbuilt, and stamps it with the running draw count, which forgetUnseen compares to let old
 * pictures go. Chunks are mutable because drawing is const, and live_ must list exactly the chunks
 * that hold pieces, each once.
 */
#include "engine/render/tile_layer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "engine/render/pixel_snap.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Far past any chapter (a few hundred cells wide), and small enough that a slip in a map never
// asks for gigabytes.
constexpr long long maxCells = 4'000'000;

// Expects a gid with the flip bits already masked off. The first tileset in list order that has it
// wins, and null entries are skipped.
const TileSet* setOf(const TileGrid& g, std::uint32_t gid) {
    for (auto& s : g.tileSets)
        if (s && s->has(gid)) return s.get();
    return nullptr;
}

std::string cellName(int column, int row) {
    return "column " + std::to_string(column) + ", row " + std::to_string(row) + " (from the top)";
}

// Takes the raw value, flip bits included, and returns "" when it can be composed. The tileset
// must be found before its sizes and picture can be asked about.
std::string gidProblem(const TileGrid& g, std::uint32_t raw) {
    if (raw & TileLayer::rotatedHexagonal)
        return "a tile turned by 120 degrees (a hexagonal map's flip) cannot be drawn";
    std::uint32_t gid = raw & TileLayer::gidBits;
    if (gid == 0) return "";
    const TileSet* s = setOf(g, gid);
    if (!s) return "unknown gid " + std::to_string(gid) + " (no tileset of the map has it)";
    if (s->tileWidth != g.cellWidth || s->tileHeight != g.cellHeight)
        return "the tileset " + s->name + " has " + std::to_string(s->tileWidth) + "x" + std::to_string(s->tileHeight) +
               " pixel tiles, the map " + std::to_string(g.cellWidth) + "x" + std::to_string(g.cellHeight);
    // A diagonal flip swaps x and y inside the tile, so in a 16x32 tile a y of 31 would become an
    // x outside its 16 columns.
    if ((raw & TileLayer::flippedDiagonally) && s->tileWidth != s->tileHeight)
        return "a tile of a tileset with tiles that are not square cannot be turned";
    if (std::string p = s->pictureProblem(); !p.empty()) return p;
    return "";
}

}  // namespace

std::string tileGridProblem(const TileGrid& g) {
    if (g.width <= 0 || g.height <= 0) return "a tile layer needs at least one cell";
    // Widened before multiplying, since two large int sizes could overflow before the limit is
    // compared.
    if (static_cast<long long>(g.width) * g.height > maxCells)
        return "a tile layer of " + std::to_string(g.width) + "x" + std::to_string(g.height) +
               " cells is larger than " + std::to_string(maxCells) + " cells";
    if (g.cellWidth <= 0 || g.cellHeight <= 0) return "a tile layer needs a tile size";
    if (g.gids.size() != static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height))
        return "expected " + std::to_string(g.width) + "x" + std::to_string(g.height) + " = " +
               std::to_string(static_cast<long long>(g.width) * g.height) + " tiles, found " +
               std::to_string(g.gids.size());
    // Each distinct gid is checked once: a chapter uses a few dozen over thousands of cells.
    std::unordered_set<std::uint32_t> seen;
    for (std::size_t i = 0; i < g.gids.size(); ++i) {
        std::uint32_t raw = g.gids[i];
        // Keyed by the raw value, not the bare gid: the same tile may be fine upright and refused
        // when turned.
        if (raw == 0 || seen.count(raw)) continue;
        std::string p = gidProblem(g, raw);
        if (!p.empty()) {
            // With a width of 5, index 13 is column 3, row 2.
            int column = static_cast<int>(i % static_cast<std::size_t>(g.width));
            int row = static_cast<int>(i / static_cast<std::size_t>(g.width));
            return cellName(column, row) + ": " + p;
        }
        seen.insert(raw);
    }
    return "";
}

void TileLayer::setGrid(TileGrid grid) {
    if (std::string p = tileGridProblem(grid); !p.empty()) throw BindError(p);
    // Must run while chunks_ still matches live_, whose indices belong to the old grid. The check
    // above comes first, so a refused grid leaves the old one untouched.
    forget();
    grid_ = std::move(grid);
    // The chunk counts are computed from grid_, so the new grid has to be in place by now.
    chunks_.assign(static_cast<std::size_t>(chunkColumns()) * static_cast<std::size_t>(chunkRows()), Chunk{});
    builds_ = 0;
}

std::uint32_t TileLayer::tile(int column, int row) const {
    if (column < 0 || row < 0 || column >= grid_.width || row >= grid_.height) return 0;
    return grid_
        .gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid_.width) + static_cast<std::size_t>(column)];
}

void TileLayer::setTile(int column, int row, std::uint32_t gid) {
    if (column < 0 || row < 0 || column >= grid_.width || row >= grid_.height)
        throw BindError(cellName(column, row) + " is outside the " + std::to_string(grid_.width) + "x" +
                        std::to_string(grid_.height) + " tile layer");
    if (std::string p = gidProblem(grid_, gid); !p.empty()) throw BindError(cellName(column, row) + ": " + p);
    grid_.gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid_.width) +
               static_cast<std::size_t>(column)] = gid;
    // In a grid 20 cells wide there are 3 chunk columns, so column 19, row 9 lies in chunk 1 * 3 +
    // 2 = 5.
    std::size_t k = static_cast<std::size_t>(row / chunkSize) * static_cast<std::size_t>(chunkColumns()) +
                    static_cast<std::size_t>(column / chunkSize);
    drop(k);
}

void TileLayer::drop(std::size_t index) const {
    Chunk& c = chunks_[index];
    c.pieces.clear();
    c.built = false;
    // The next build appends the index again, so leaving it here would list the chunk twice.
    std::erase(live_, index);
}

void TileLayer::forget() {
    for (std::size_t k : live_) chunks_[k].pieces.clear();
    // Goes over all chunks, not just live_, because a chunk built with no used cells is marked
    // built without being listed there. The grid stays, so drawing can build everything again.
    for (Chunk& c : chunks_) c.built = false;
    live_.clear();
}

void TileLayer::forgetUnseen() const {
    for (std::size_t i = 0; i < live_.size();) {
        std::size_t k = live_[i];
        // A chunk last drawn at draw 10 survives draw 130 and is let go at draw 131.
        if (draws_ - chunks_[k].lastDrawn > keepUnseenDraws) {
            chunks_[k].pieces.clear();
            chunks_[k].built = false;
            // The last entry fills the gap, so i stays put and the moved entry is examined next.
            live_[i] = live_.back();
            live_.pop_back();
        } else {
            ++i;
        }
    }
}

void TileLayer::build(Chunk& c, int chunkColumn, int chunkRow) const {
    // Set even if no cell turns out to be used, so an empty chunk is not scanned again at each
    // draw.
    c.built = true;
    c.pieces.clear();
    ++builds_;
    int c0 = chunkColumn * chunkSize, r0 = chunkRow * chunkSize;
    // Chunks at the right and bottom edges may be cut short by the grid.
    int c1 = std::min(c0 + chunkSize, grid_.width), r1 = std::min(r0 + chunkSize, grid_.height);
    // Runs of used cells row by row; a run the row above had in the same columns grows down.
    std::vector<Piece> open, next;
    for (int r = r0; r < r1; ++r) {
        next.clear();
        for (int col = c0; col < c1;) {
            if (!(tile(col, r) & gidBits)) {
                ++col;
                continue;
            }
            int start = col;
            while (col < c1 && (tile(col, r) & gidBits)) ++col;
            // Start and length must both match. Two rows using columns 0 to 7 become one 8x2
            // piece; a third row using 0 to 2 and 5 to 7 ends it and opens two new ones.
            auto above = std::find_if(open.begin(), open.end(),
                                      [&](const Piece& p) { return p.col0 == start && p.cols == col - start; });
            if (above != open.end()) {
                above->rows++;
                next.push_back(*above);
                // The grown copy now lives in `next`; a zero width keeps this one from being
                // stored as finished below.
                above->cols = 0;  // taken
            } else {
                next.push_back({nullptr, start, r, col - start, 1});
            }
        }
        for (Piece& p : open)
            if (p.cols > 0) c.pieces.push_back(p);
        std::swap(open, next);
    }
    for (Piece& p : open) c.pieces.push_back(p);
    // Composed last, when each piece has its final number of rows.
    for (Piece& p : c.pieces) p.image = compose(p);
}

ImagePtr TileLayer::compose(const Piece& p) const {
    const int cw = grid_.cellWidth, ch = grid_.cellHeight;
    auto img = std::make_shared<Image>();
    img->width = p.cols * cw;
    img->height = p.rows * ch;
    img->rgba.assign(static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height) * 4, 0);
    for (int r = p.row0; r < p.row0 + p.rows; ++r)
        for (int col = p.col0; col < p.col0 + p.cols; ++col) {
            std::uint32_t raw = tile(col, r);
            std::uint32_t gid = raw & gidBits;
            // Safe to dereference: pieces cover used cells only, and their gids passed gidProblem
            // on the way in.
            const TileSet& s = *setOf(grid_, gid);
            int id = static_cast<int>(gid - s.firstGid);
            int sx0 = s.tileX(id), sy0 = s.tileY(id);
            int dx0 = (col - p.col0) * cw, dy0 = (r - p.row0) * ch;
            bool h = raw & flippedHorizontally, v = raw & flippedVertically, d = raw & flippedDiagonally;
            for (int y = 0; y < ch; ++y) {
                std::uint8_t* dst =
                    &img->rgba[(static_cast<std::size_t>(dy0 + y) * static_cast<std::size_t>(img->width) +
                                static_cast<std::size_t>(dx0)) *
                               4];
                if (!h && !v && !d) {
                    std::copy_n(s.image->pixel(sx0, sy0 + y), static_cast<std::size_t>(cw) * 4, dst);
                    continue;
                }
                // Tiled turns a tile diagonally first, then mirrors it: undone here in reverse.
                for (int x = 0; x < cw; ++x) {
                    // Goes from target pixel to source pixel. In a 16 pixel tile flipped
                    // horizontally and diagonally, target (0, 3) mirrors to (15, 3) and then swaps
                    // to source (3, 15).
                    int u = h ? cw - 1 - x : x, w = v ? ch - 1 - y : y;
                    if (d) std::swap(u, w);
                    std::copy_n(s.image->pixel(sx0 + u, sy0 + w), 4, dst + static_cast<std::size_t>(x) * 4);
                }
            }
        }
    return img;
}

void TileLayer::drawWorld(Renderer& r, const CameraView& view) const {
    if (chunks_.empty() || color.a <= 0) return;
    // Counted after the early return, so a fully transparent layer does not age its chunks.
    ++draws_;
    Mat4 m = gameObject().worldMatrix();
    float sx = m.m[0], sy = m.m[5], ox = m.m[12], oy = m.m[13];
    if (std::abs(sx) < 1e-6f || std::abs(sy) < 1e-6f) return;
    // The view in the layer's own cells (x to the right, y up from the grid's bottom edge).
    float halfH = view.orthographicSize, halfW = halfH * screenWidth / screenHeight;
    float ax = (view.center.x - halfW - ox) / sx, bx = (view.center.x + halfW - ox) / sx;
    float ay = (view.center.y - halfH - oy) / sy, by = (view.center.y + halfH - oy) / sy;
    // A negative scale reverses the ends: with ox 10, sx -1 and a view from 4 to 8, ax is 6 and bx
    // is 2.
    float lx0 = std::min(ax, bx), lx1 = std::max(ax, bx), ly0 = std::min(ay, by), ly1 = std::max(ay, by);
    const float W = static_cast<float>(grid_.width), H = static_cast<float>(grid_.height);
    // Chunks still age while the whole layer is out of view. Past this point the visible range
    // overlaps the grid.
    if (lx1 <= 0 || lx0 >= W || ly1 <= 0 || ly0 >= H) {
        forgetUnseen();
        return;
    }
    int col0 = static_cast<int>(std::floor(std::max(lx0, 0.0f))), col1 = static_cast<int>(std::ceil(std::min(lx1, W)));
    // Rows count down while y counts up, so the top of the view gives the first row. With H 20 and
    // y from 3.5 to 12.2, row0 is 7 and row1, an exclusive end, is 17.
    int row0 = static_cast<int>(std::floor(H - std::min(ly1, H))),
        row1 = static_cast<int>(std::ceil(H - std::max(ly0, 0.0f)));
    float k = view.pixelsPerUnit();
    for (int cr = row0 / chunkSize; cr <= (row1 - 1) / chunkSize && cr < chunkRows(); ++cr)
        for (int cc = col0 / chunkSize; cc <= (col1 - 1) / chunkSize && cc < chunkColumns(); ++cc) {
            std::size_t index =
                static_cast<std::size_t>(cr) * static_cast<std::size_t>(chunkColumns()) + static_cast<std::size_t>(cc);
            Chunk& c = chunks_[index];
            if (!c.built) {
                build(c, cc, cr);
                if (!c.pieces.empty()) live_.push_back(index);
            }
            // Must precede forgetUnseen, or a chunk just built could look long unseen and lose its
            // pictures at once.
            c.lastDrawn = draws_;
            for (const Piece& p : c.pieces) {
                float lx = p.col0 + p.cols / 2.0f, ly = H - p.row0 - p.rows / 2.0f;
                Vec2 center = view.worldToScreen({ox + sx * lx, oy + sy * ly});
                // Sizes stay positive; the sign of the scale moves the centre and reaches the
                // renderer as the mirror flags.
                Vec2 size{std::abs(sx) * static_cast<float>(p.cols) * k, std::abs(sy) * static_cast<float>(p.rows) * k};
                snapped(center, size);
                r.drawImage(p.image, center, size, 0, sx < 0, sy < 0, color);
            }
        }
    forgetUnseen();
}

}  // namespace engine
