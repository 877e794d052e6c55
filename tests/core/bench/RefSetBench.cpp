#include "core/RefSet.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A walk over a registry of N scene objects, as the frame driver walks its hotspots twice a frame.
void BM_RefSetWalk(benchmark::State& state) {
    Ostra::Engine::Reset();
    Kel::RefSet<Ostra::SceneObject> set;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        set.Add(Ostra::SceneObject::Create("Object " + std::to_string(i)));
    int layers = 0;
    for (auto _ : state) {
        set.ForEach([&](Ostra::SceneObject& object) { layers += object.layer(); });
        benchmark::DoNotOptimize(layers);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefSetWalk)->RangeMultiplier(10)->Range(100, 10000)->Complexity();

} // namespace

BENCHMARK_MAIN();
