// What one frame of the playground costs: the game's behaviours, physics and contacts alone, with
// the trace written (what the end-to-end tests run), and with offscreen drawing through the real
// renderer. A frame at 60 a second has 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/app/engine.h"
#include "engine/core/log.h"

namespace {

std::string tempDataDir() {
    auto p = std::filesystem::temp_directory_path() / "bilgiyolu-bench";
    std::filesystem::create_directories(p);
    return p.string();
}

void playground(benchmark::State& state, bool draw, bool traced = false) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogToStderr(false);
    engine::Engine eng({.headless = true,
                        .dataDir = tempDataDir(),
                        .draw = draw,
                        .tracePath = traced ? tempDataDir() + "/trace.jsonl" : ""});
    eng.loadScenePath(std::string(BILGIYOLU_SOURCE_DIR) + "/content/scenes/playground.json");
    // Walking right the whole time keeps animation routines, contacts and the camera busy.
    eng.addInput("0 key right down\n");
    eng.step(60);
    for (auto _ : state) eng.frame();
    state.SetItemsProcessed(state.iterations());
}

void BM_PlaygroundFrameLogicOnly(benchmark::State& state) { playground(state, false); }
void BM_PlaygroundFrameTraced(benchmark::State& state) { playground(state, false, true); }
void BM_PlaygroundFrameWithDrawing(benchmark::State& state) { playground(state, true); }

BENCHMARK(BM_PlaygroundFrameLogicOnly)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_PlaygroundFrameTraced)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_PlaygroundFrameWithDrawing)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
