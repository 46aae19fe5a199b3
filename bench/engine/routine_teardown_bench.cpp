// What unloading a scene costs per object when every object runs a routine and a tween (as every
// star of a chapter spins): the time per object should stay flat as the scene grows (Google
// Benchmark fits the growth: look for "O(N)"). Switching off a parent of them all is measured
// too, as a chapter is put away.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "teardown_timing.h"

namespace {

struct Spinner : engine::Behaviour {
    engine::Routine spin() {
        for (;;) co_await engine::wait(0.1f);
    }
};

engine::GameObject& fill(engine::Scene& scene, int n) {
    engine::GameObject& root = scene.createObject("Chapter");
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = scene.createObject("Star" + std::to_string(i), engine::Layer::world, &root);
        auto& s = o.addComponent<Spinner>();
        s.startRoutine(s.spin());
        engine::tweenMove(o, {1, 0, 0}, 10.0f);
    }
    scene.frame(1.0f / 60.0f);
    return root;
}

void BM_UnloadRoutinesAndTweens(benchmark::State& state) {
    bench::timeTeardown(
        state, [](engine::Scene& scene, int n) { fill(scene, n); }, [](engine::Scene& scene) { scene.unload(); });
}

void BM_SwitchOffRoutines(benchmark::State& state) {
    engine::GameObject* root = nullptr;
    bench::timeTeardown(
        state, [&](engine::Scene& scene, int n) { root = &fill(scene, n); },
        [&](engine::Scene&) { root->setActive(false); });
}

BENCHMARK(BM_UnloadRoutinesAndTweens)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_SwitchOffRoutines)
    ->RangeMultiplier(4)
    ->Range(1 << 10, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
