// What a chapter's tiles cost to draw each frame at 1280x720 in SDL's software renderer
// (offscreen, as headless runs and machines without a GPU draw): a 200x16 map of three layers
// drawn by TileLayer in cached chunks, against the same tiles as one sprite each. Per-frame
// p50 and p99 are reported as counters (microseconds); the camera stands still or scrolls
// along the map at a run's pace, so new chunks keep being composed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

#include "engine/backend/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_layer.h"

namespace {

using namespace engine;

constexpr int mapWidth = 200, mapHeight = 16, tile = 72;

// 8x4 tiles like the chapters' looks: the top two rows solid (grounds, earth), the bottom two
// with transparent corners (bushes, trees, fences drawn over the sky).
std::shared_ptr<TileSet> tileset() {
    auto img = std::make_shared<Image>();
    img->width = 8 * tile;
    img->height = 4 * tile;
    img->rgba.resize(static_cast<std::size_t>(img->width) * img->height * 4);
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            int id = (y / tile) * 8 + x / tile;
            int lx = x % tile - tile / 2, ly = y % tile - tile / 2;
            bool solid = id < 16 || lx * lx + ly * ly < (tile / 2) * (tile / 2);
            std::uint8_t* p = &img->rgba[(static_cast<std::size_t>(y) * img->width + x) * 4];
            p[0] = static_cast<std::uint8_t>(id * 7), p[1] = static_cast<std::uint8_t>(120 + id * 4);
            p[2] = static_cast<std::uint8_t>(200 - id * 5), p[3] = solid ? 255 : 0;
        }
    auto s = std::make_shared<TileSet>();
    s->name = "bench";
    s->tileCount = 32;
    s->columns = 8;
    s->tileWidth = s->tileHeight = tile;
    s->image = img;
    return s;
}

// back: trees and houses over a third of the upper rows; ground: five rows of earth and a
// platform every few columns; front: a few tufts.
std::vector<TileGrid> chapterLayers() {
    std::mt19937 rng(7);
    auto grid = [] {
        TileGrid g;
        g.width = mapWidth;
        g.height = mapHeight;
        g.cellWidth = g.cellHeight = tile;
        g.gids.assign(static_cast<std::size_t>(mapWidth) * mapHeight, 0);
        g.tileSets = {tileset()};
        return g;
    };
    std::vector<TileGrid> layers{grid(), grid(), grid()};
    auto cell = [](TileGrid& g, int c, int r) -> std::uint32_t& {
        return g.gids[static_cast<std::size_t>(r) * mapWidth + c];
    };
    for (int c = 0; c < mapWidth; ++c) {
        for (int r = 4; r < 11; ++r)
            if (rng() % 3 == 0) cell(layers[0], c, r) = 17 + rng() % 15;
        for (int r = 11; r < 16; ++r) cell(layers[1], c, r) = 1 + (r == 11 ? 1 : 9);
        if (c % 7 < 3) cell(layers[1], c, 7) = 5;
        if (rng() % 4 == 0) cell(layers[2], c, 10) = 18;
    }
    return layers;
}

struct Bench {
    SdlBackend backend;
    Scene scene;
    GameObject* camera = nullptr;

    // scaledSprites: the tiles' pictures at 64 pixels a unit, as today's ground prefabs have them,
    // so each is stretched on the way to the screen.
    enum class Kind { none, layers, sprites, scaledSprites };
    explicit Bench(Kind kind) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setLogToStderr(false);
        backend.open(true);
        resetTime();
        scene.addSystem(std::make_unique<RenderSystem>(scene));
        camera = &scene.createObject("Main Camera");
        camera->addComponent<Camera>();
        int order = -30;
        if (kind == Kind::none) return;
        for (TileGrid& g : chapterLayers()) {
            if (kind != Kind::layers)
                addSprites(g, order, kind == Kind::scaledSprites ? 64.0f : tile);
            else
                scene.createObject("layer").addComponent<TileLayer>().setGrid(std::move(g));
            order += 10;
        }
    }

    // One object a tile, each drawing its tile's own picture.
    void addSprites(const TileGrid& g, int order, float pixelsPerUnit) {
        std::vector<ImagePtr> pictures(32);
        const TileSet& s = *g.tileSets[0];
        for (int id = 0; id < 32; ++id) {
            auto img = std::make_shared<Image>();
            img->width = img->height = tile;
            img->rgba.resize(tile * tile * 4);
            for (int y = 0; y < tile; ++y)
                std::copy_n(s.image->pixel(s.tileX(id), s.tileY(id) + y), tile * 4,
                            &img->rgba[static_cast<std::size_t>(y) * tile * 4]);
            pictures[static_cast<std::size_t>(id)] = img;
        }
        for (int r = 0; r < g.height; ++r)
            for (int c = 0; c < g.width; ++c) {
                std::uint32_t gid = g.gids[static_cast<std::size_t>(r) * g.width + c];
                if (!gid) continue;
                GameObject& o = scene.createObject("tile");
                o.setPosition({c + 0.5f, mapHeight - r - 0.5f, 0});
                auto& sr = o.addComponent<SpriteRenderer>();
                sr.sprite.image = pictures[gid - 1];
                sr.sprite.pixelsPerUnit = pixelsPerUnit;
                sr.sortingOrder = order;
            }
    }
};

void run(benchmark::State& state, Bench::Kind kind, bool scroll) {
    Bench b(kind);
    float x = 9;
    b.camera->setPosition({x, 5, -10});
    for (int k = 0; k < 10; ++k) b.scene.frame(1 / 60.0f);
    std::vector<double> micros;
    for (auto _ : state) {
        if (scroll) {
            // 6 units a second, wrapping round at the map's end.
            x += 0.1f;
            if (x > mapWidth - 9) x = 9;
            b.camera->setPosition({x, 5, -10});
        }
        auto t0 = std::chrono::steady_clock::now();
        b.scene.frame(1 / 60.0f);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * static_cast<double>(micros.size())))];
    };
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
}

// The floor: clearing and finishing a frame with nothing in it.
void BM_TilesNoneAtAll(benchmark::State& s) { run(s, Bench::Kind::none, false); }
void BM_TileLayersStill(benchmark::State& s) { run(s, Bench::Kind::layers, false); }
void BM_TileLayersScrolling(benchmark::State& s) { run(s, Bench::Kind::layers, true); }
void BM_TilesAsSpritesStill(benchmark::State& s) { run(s, Bench::Kind::sprites, false); }
void BM_TilesAsSpritesScrolling(benchmark::State& s) { run(s, Bench::Kind::sprites, true); }
void BM_TilesAsStretchedSpritesStill(benchmark::State& s) { run(s, Bench::Kind::scaledSprites, false); }

BENCHMARK(BM_TilesNoneAtAll)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_TileLayersStill)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_TileLayersScrolling)->Unit(benchmark::kMicrosecond)->Iterations(1800);
BENCHMARK(BM_TilesAsSpritesStill)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_TilesAsSpritesScrolling)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_TilesAsStretchedSpritesStill)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
