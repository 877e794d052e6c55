// The game's actions that find objects by tag: their cost grows with the tagged objects.

#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "game/ActionHotspotByTag.h"
#include "game/ActionPickHighXTag.h"
#include "gamedata/GVar.h"
#include "gamedata/LocalVariables.h"
#include "interaction/Hotspot.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// A started scene with `count` objects tagged "Spot" at random x, each with a hotspot, and a
// text local variable 1; among as many untagged objects.
void StartScene(int count) {
    // The benchmarks call this repeatedly in one process, so engine and statics are cleared before
    // new references and a new scene are set up.
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    Ostra::Resources::Add("References", KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>()));
    Ostra::SceneManager::AddToBuild("Bench", [count](Ostra::Scene) {
        KelTest::MakeSceneEngine();
        if (auto* locals = Kel::KickStarter::localVariables())
            locals->localVars = {Kel::GVar(1, Kel::VariableType::String)};
        // A fixed seed gives every run of the same size the same x positions, which keeps timings
        // comparable.
        Ostra::Random::InitState(7);
        for (int i = 0; i < count; ++i) {
            Ostra::SceneObject* spot = Ostra::SceneObject::Create("Spot " + std::to_string(i));
            spot->SetTag("Spot");
            spot->transform().SetPosition({Ostra::Random::Range(-100.0f, 100.0f), 0.0f, 0.0f});
            spot->AddComponent<Kel::Hotspot>();
            Ostra::SceneObject::Create("Other " + std::to_string(i));
        }
    });
    Ostra::SceneManager::LoadScene("Bench");
    // Running the first frame here keeps scene start-up out of the timed loops.
    Ostra::Engine::Instance().RunFrame(0.02f);
}

// Variable 1 is the text variable that StartScene creates. The scene is the same in every
// iteration, so each Run repeats the same search.
void BM_PickHighXTag(benchmark::State& state) {
    StartScene(static_cast<int>(state.range(0)));
    Kel::ActionPickHighXTag pick;
    pick.varID = 1;
    pick.myTag = "Spot";
    for (auto _ : state)
        benchmark::DoNotOptimize(pick.Run());
    state.SetComplexityN(state.range(0));
}

void BM_HotspotByTag(benchmark::State& state) {
    StartScene(static_cast<int>(state.range(0)));
    Kel::ActionHotspotByTag byTag;
    byTag.myTag = "Spot";
    // True while the hotspots are disabled. Switching each time, with Disable first, gives every
    // Run a real change to make.
    bool off = false;
    for (auto _ : state) {
        byTag.changeType = off ? Kel::ChangeType::Enable : Kel::ChangeType::Disable;
        off = !off;
        benchmark::DoNotOptimize(byTag.Run());
    }
    // N counts the tagged objects only, although the scene holds as many untagged ones again.
    state.SetComplexityN(state.range(0));
}

// Runs the sizes 16, 64, 256, 1024 and 4096; Complexity without an argument lets the library pick
// the best fitting growth curve.
BENCHMARK(BM_PickHighXTag)->RangeMultiplier(4)->Range(16, 4096)->Complexity();
BENCHMARK(BM_HotspotByTag)->RangeMultiplier(4)->Range(16, 4096)->Complexity();

} // namespace

BENCHMARK_MAIN();
