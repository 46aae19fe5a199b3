// What unloading a scene of many colliders costs per collider: the time per collider should stay
// flat as the scene grows (Google Benchmark fits the growth: look for "O(N)"). Pairs of trigger
// areas overlap, so every removal also ends a contact; the world has stepped once, so Box2D
// holds a fixture for each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/physics/box_collider2d.h"
#include "engine/physics/physics_world.h"
#include "teardown_timing.h"

namespace {

void fill(engine::Scene& scene, int n) {
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = scene.createObject("Area" + std::to_string(i));
        // Two areas at each spot, spots apart from each other.
        o.setLocalPosition({static_cast<float>(i / 2 % 1000) * 3, static_cast<float>(i / 2000) * 3, 0});
        auto& c = o.addComponent<engine::BoxCollider2D>();
        c.size = {1, 1};
        c.isTrigger = true;
    }
}

void BM_UnloadColliders(benchmark::State& state) {
    bench::timeTeardown(
        state,
        [](engine::Scene& scene, int n) {
            scene.addSystem(std::make_unique<engine::PhysicsWorld>(scene));
            fill(scene, n);
            scene.frame(0.02f);
        },
        [](engine::Scene& scene) { scene.unload(); });
}

BENCHMARK(BM_UnloadColliders)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
