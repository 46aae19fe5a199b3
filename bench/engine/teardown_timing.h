#pragma once
// Times only the tearing down of a scene made afresh for each round, counted per object so that
// Google Benchmark can fit the growth ("O(N)" is what a teardown must show).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace bench {

template <class Make, class TearDown>
void timeTeardown(benchmark::State& state, Make make, TearDown tearDown) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::resetTime();
        auto scene = std::make_unique<engine::Scene>();
        make(*scene, n);
        state.ResumeTiming();
        tearDown(*scene);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace bench
