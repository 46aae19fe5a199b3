// What loading a scene file costs per object, for lists of a few lengths: the time per object
// should stay flat as the list grows (Google Benchmark fits the growth: look for "O(N)").
// Objects are found by name, parented by name and point at a neighbour; one object carries as
// many components.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/scene_file.h"
#include "engine/core/scene.h"

namespace {

std::string objectsScene(int n) {
    std::string text = R"({"objects": [{"name": "Root"})";
    for (int i = 0; i < n; ++i)
        text +=
            R"(, {"name": "O)" + std::to_string(i) + R"(", "parent": "Root", "position": [)" + std::to_string(i % 100) +
            R"(, 0], "components": [{"type": "SpriteRenderer", "sortingOrder": 1}, {"type": "GasItem", "textGO": "O)" +
            std::to_string(i == 0 ? 0 : i - 1) + R"("}]})";
    return text + "]}";
}

std::string componentsScene(int n) {
    std::string text = R"({"objects": [{"name": "Crowd", "components": [)";
    for (int i = 0; i < n; ++i) text += std::string(i ? "," : "") + R"({"type": "SpriteRenderer", "sortingOrder": 2})";
    return text + "]}]}";
}

void load(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        engine::Scene scene;
        engine::loadSceneText(scene, text, "bench.json");
        benchmark::DoNotOptimize(scene.objects().size());
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadObjects(benchmark::State& state) { load(state, objectsScene(static_cast<int>(state.range(0)))); }
void BM_LoadComponentsOfOneObject(benchmark::State& state) {
    load(state, componentsScene(static_cast<int>(state.range(0))));
}

BENCHMARK(BM_LoadObjects)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_LoadComponentsOfOneObject)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
