#include "platform/Engine.h"
#include "platform/SceneObject.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Ostra;

struct Idle : ScriptBehaviour {
    void Update() override {}
};

struct Spinner : ScriptBehaviour {};

Routine Spin() {
    while (true)
        co_await NextFrame{};
}

// One frame of a world with 10,000 idle components and 1,000 routines resumed every frame.
void BM_FrameWithIdleComponentsAndRoutines(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 10000; ++i)
        SceneObject::Create("Idle")->AddComponent<Idle>();
    auto* host = SceneObject::Create("Host")->AddComponent<Spinner>();
    for (int i = 0; i < 1000; ++i)
        host->StartRoutine(Spin());
    Engine& engine = Engine::Instance();
    engine.RunFrame(0.016f);
    for (auto _ : state)
        engine.RunFrame(0.016f);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithIdleComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

// Starting a routine that runs to its first wait, then resuming it to the end.
void BM_RoutineStartAndResume(benchmark::State& state) {
    Engine::Reset();
    auto* host = SceneObject::Create("Host")->AddComponent<Spinner>();
    Engine& engine = Engine::Instance();
    engine.RunFrame(0.016f);
    auto once = []() -> Routine { co_await NextFrame{}; };
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            host->StartRoutine(once());
        engine.RunFrame(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    Engine::Reset();
}
BENCHMARK(BM_RoutineStartAndResume)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
