// What the level scene costs, with the player walking right through a chapter: one frame of the
// game alone (behaviours, physics and contacts, routines, tweens), one frame drawn by the SDL
// software renderer at 1280x720, the peak memory of the process, and the cold start from a new
// engine to the end of the first frame. The argument is the chapter (level point) played.
// Aims: a logic frame under 0.1 ms at p99, a drawn frame under 2 ms, under 64 MB, a cold start
// under 100 ms.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/app/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/io/settings_store.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/core/saved_state.h"
#include "game/core/scene_numbers.h"
#include "game/level/chapters.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string tempDataDir() {
    auto p = std::filesystem::temp_directory_path() / "bilgiyolu-level-bench";
    std::filesystem::create_directories(p);
    return p.string();
}

double peakMegabytes() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The level scene at `levelPoint`, past its one-time reload, the player walking right.
void startLevel(engine::Engine& eng, int levelPoint) {
    engine::SettingsStore& store = engine::settings();
    store.setInt(SavedState::resetScene, 1);
    store.setInt(SavedState::level, 1);
    store.setInt(SavedState::levelPointIndex, levelPoint);
    store.setInt(SavedState::bufferPuan, 0);
    eng.loadScene(SceneNumbers::levelScene);
    eng.addInput("0.2 key right down\n");
}

void quietEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::setLogToStderr(false);
    SceneNumbers::install();
}

void reportPercentiles(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(q * micros.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["peak_MB"] = peakMegabytes();
}

template <class BeforeFrame>
void frames(benchmark::State& state, bool draw, BeforeFrame beforeFrame) {
    quietEnvironment();
    engine::Engine eng({.headless = true, .dataDir = tempDataDir(), .draw = draw});
    startLevel(eng, static_cast<int>(state.range(0)));
    eng.step(30);
    std::vector<double> micros;
    for (auto _ : state) {
        beforeFrame(eng);
        const auto t0 = Clock::now();
        eng.frame();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(s);
        micros.push_back(s * 1e6);
    }
    reportPercentiles(state, micros);
}

// The game as played: walking right into whatever the chapter holds (enemies send the player
// back to the start, so the first stretch is walked again and again).
void BM_LevelFrameLogic(benchmark::State& state) {
    frames(state, false, [](engine::Engine&) {});
}

// As above with all eight chapters switched on at once, as a level would be if it kept every
// chapter it passed: what the physics' bookkeeping costs with every collider of the level in it.
void BM_LevelFrameLogicEveryChapter(benchmark::State& state) {
    bool opened = false;
    frames(state, false, [&](engine::Engine& eng) {
        if (opened) return;
        opened = true;
        for (const auto& o : eng.scene().objects())
            if (auto* c = o->getComponent<Chapters>())
                for (auto& chapter : c->chapters)
                    if (chapter) chapter->setActive(true);
    });
}

// The chapter from its start to its end on screen: the player, out of the physics' reach, is
// carried along it at walking pace, and the camera and the parallax follow as in play.
void BM_LevelFrameDrawn(benchmark::State& state) {
    constexpr float sweepEnd = 200, step = 5.0f / 60;
    float x = 2;
    frames(state, true, [&](engine::Engine& eng) {
        engine::GameObject* player = eng.scene().find("Player");
        if (!player) return;
        if (auto* area = player->getComponent<engine::BoxCollider2D>()) area->enabled = false;
        if (auto* body = player->getComponent<engine::Rigidbody2D>()) body->gravityScale = 0;
        x = x + step > sweepEnd ? 2 : x + step;
        player->setPosition({x, 3, 0});
    });
}

// A new engine (the software renderer, the settings), the level scene loaded, its first frame
// drawn. The first of these in a process also pays for reading every picture from disk.
void BM_LevelColdStart(benchmark::State& state) {
    quietEnvironment();
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            engine::Engine eng({.headless = true, .dataDir = tempDataDir()});
            startLevel(eng, static_cast<int>(state.range(0)));
            eng.frame();
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            state.SetIterationTime(s);
            micros.push_back(s * 1e6);
        }
    }
    if (!micros.empty()) state.counters["first_us"] = micros.front();
    reportPercentiles(state, micros);
}

// The cold start first, while nothing is cached in the process yet.
BENCHMARK(BM_LevelColdStart)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LevelFrameLogic)->DenseRange(1, 8)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_LevelFrameLogicEveryChapter)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1200);
BENCHMARK(BM_LevelFrameDrawn)->DenseRange(1, 8)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
