#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "cameras/MainCamera.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Waits one second of game time.
class BenchWait : public Kel::Action {
public:
    float Run() override {
        isRunning = !isRunning;
        return isRunning ? 1.0f : 0.0f;
    }
};

// A started game scene, so that the service registry answers from its caches.
void FreshWorld() {
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    Ostra::Resources::Add("References", KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>()));
    Ostra::SceneManager::AddToBuild("Bench", [](Ostra::Scene) {
        KelTest::MakeSceneEngine();
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Kel::MainCamera>();
    });
    Ostra::SceneManager::LoadScene("Bench");
    Ostra::Engine::Instance().RunFrame(0.02f);
}

std::vector<Kel::Cutscene*> MakeLists(int count, int actionsEach, bool waiting) {
    std::vector<Kel::Cutscene*> lists;
    for (int i = 0; i < count; ++i) {
        auto* list = Ostra::SceneObject::Create("List")->AddComponent<Kel::Cutscene>();
        for (int a = 0; a < actionsEach; ++a)
            list->actions.push_back(waiting ? std::make_shared<BenchWait>()
                                            : std::make_shared<Kel::Action>());
        lists.push_back(list);
    }
    return lists;
}

// 10,000 lists of 10 instant actions start, run through and end.
void BM_StartAndFinishInstantLists(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld();
        const auto lists = MakeLists(10000, 10, false);
        state.ResumeTiming();
        for (Kel::Cutscene* list : lists)
            list->Interact();
        Ostra::Engine::Instance().RunFrame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StartAndFinishInstantLists)->Unit(benchmark::kMillisecond);

// 1,000 lists wait at once while 100 frames run.
void BM_WaitingListsOverFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld();
        const auto lists = MakeLists(1000, 3, true);
        state.ResumeTiming();
        for (Kel::Cutscene* list : lists)
            list->Interact();
        Ostra::Engine::Instance().RunFrames(100, 0.02f);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_WaitingListsOverFrames)->Unit(benchmark::kMillisecond);

// Waits a little more than two frames of the benchmark's frames and less than three.
class BenchShortWait : public Kel::Action {
public:
    float Run() override {
        isRunning = !isRunning;
        return isRunning ? 0.05f : 0.0f;
    }
};

std::vector<Kel::Cutscene*> MakeShortLists(int count, Kel::ActionListType type) {
    std::vector<Kel::Cutscene*> lists;
    for (int i = 0; i < count; ++i) {
        auto* list = Ostra::SceneObject::Create("List")->AddComponent<Kel::Cutscene>();
        list->actionListType = type;
        list->actions.push_back(std::make_shared<BenchShortWait>());
        lists.push_back(list);
    }
    return lists;
}

// The given number of blocking lists start in one frame and keep running.
void BM_StartListsInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld();
        const auto lists = MakeLists(count, 1, true);
        state.ResumeTiming();
        for (Kel::Cutscene* list : lists)
            list->Interact();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StartListsInOneFrame)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

// The given number of running lists all end in the same frame; the second argument is whether
// they run in the background rather than block gameplay.
void BM_EndListsInOneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Kel::ActionListType type =
        state.range(1) != 0 ? Kel::ActionListType::RunInBackground : Kel::ActionListType::PauseGameplay;
    for (auto _ : state) {
        state.PauseTiming();
        FreshWorld();
        const auto lists = MakeShortLists(count, type);
        for (Kel::Cutscene* list : lists)
            list->Interact();
        // The lists' first frames start them and settle which frame callbacks they take, so that
        // the timed frame does the ending alone.
        Ostra::Engine::Instance().RunFrames(2, 0.02f);
        if (!Kel::ActionListManager::IsListRunning(lists.back()))
            state.SkipWithError("The lists ended early.");
        state.ResumeTiming();
        Ostra::Engine::Instance().RunFrame(0.02f);
        state.PauseTiming();
        if (Kel::ActionListManager::IsListRunning(lists.front()))
            state.SkipWithError("The lists did not end.");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_EndListsInOneFrame)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"lists", "background"})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
