#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actions/ActionComment.h"
#include "actions/ActionInventorySet.h"
#include "actions/ActionPause.h"
#include "actions/ActionVarCheck.h"
#include "actions/ActionVarSet.h"
#include "actions/ActionWaitMultiple.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeVariables.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A started scene with the given number of global variables, and a match that stacks one at a time.
void FreshRoom(int globals) {
    Ostra::Engine::Reset();
    Kel::ResetStatics();
    auto references = KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>());
    auto match = std::make_shared<Kel::InvItem>(1);
    match->label = "Match";
    match->canCarryMultiple = true;
    match->maxCount = 1;
    references->inventoryManager->items.push_back(match);
    Ostra::Resources::Add("References", references);
    Ostra::SceneManager::AddToBuild("Bench", [](Ostra::Scene) { KelTest::MakeSceneEngine(); });
    Ostra::SceneManager::LoadScene("Bench");
    Ostra::Engine::Instance().RunFrame(0.02f);
    auto& vars = Kel::KickStarter::runtimeVariables()->globalVars;
    for (int id = 0; id < globals; ++id)
        vars.emplace_back(id, Kel::VariableType::Integer);
}

// A list of `count` silent comments ending in a join, whose reset looks at every action's outputs
// (below the runner's limit of instant actions in one frame).
void BM_ListEndingInAJoin(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshRoom(0);
        auto* list = Ostra::SceneObject::Create("Long")->AddComponent<Kel::Cutscene>();
        for (int i = 0; i < count; ++i) {
            auto comment = Kel::ActionComment::CreateNew("");
            comment->acLogType = Kel::KelLogType::No;
            list->actions.push_back(comment);
        }
        list->actions.push_back(std::make_shared<Kel::ActionWaitMultiple>());
        state.ResumeTiming();
        list->Interact();
        Ostra::Engine::Instance().RunFrame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ListEndingInAJoin)->Arg(1000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// 1,000 increments of the last of `globals` global variables, each found by its ID.
void BM_IncrementAmongGlobals(benchmark::State& state) {
    const int globals = static_cast<int>(state.range(0));
    FreshRoom(globals);
    auto increase = Kel::ActionVarSet::CreateNew_Global(globals - 1, 1);
    increase->setVarMethod = Kel::SetVarMethod::IncreaseByValue;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            increase->AssignValues(nullptr);
            increase->Run();
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_IncrementAmongGlobals)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A list of `count` actions made by `make` runs from its start to its end, frame by frame.
void RunWholeList(benchmark::State& state, const std::function<std::shared_ptr<Kel::Action>(int)>& make) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshRoom(1);
        // Its own ID: the room's match already has 1 and would take its place.
        auto coin = std::make_shared<Kel::InvItem>(2);
        coin->canCarryMultiple = true;
        coin->maxCount = 1000000;
        Kel::KickStarter::inventoryManager()->items.push_back(coin);
        auto* list = Ostra::SceneObject::Create("Long")->AddComponent<Kel::Cutscene>();
        for (int i = 0; i < count; ++i)
            list->actions.push_back(make(i));
        state.ResumeTiming();
        list->Interact();
        while (Kel::ActionListManager::IsListRunning(list))
            Ostra::Engine::Instance().RunFrame(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The runner's own cost: a list of actions that do nothing.
void BM_ListOfPlainActions(benchmark::State& state) {
    RunWholeList(state, [](int) { return std::make_shared<Kel::Action>(); });
}
BENCHMARK(BM_ListOfPlainActions)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A list of the library's everyday actions in turn: a variable set and checked, a logged comment,
// an item added and a wait of no time.
void BM_ListOfLibraryActions(benchmark::State& state) {
    RunWholeList(state, [](int i) -> std::shared_ptr<Kel::Action> {
        switch (i % 5) {
        case 0:
            return Kel::ActionVarSet::CreateNew_Global(0, i);
        case 1: {
            auto check = Kel::ActionVarCheck::CreateNew_Global(0, i - 1);
            check->SetOutputs(Kel::ActionEnd(false), Kel::ActionEnd(false));
            return check;
        }
        case 2:
            return Kel::ActionComment::CreateNew("Step " + std::to_string(i) + ".");
        case 3:
            return Kel::ActionInventorySet::CreateNew_Add(2);
        default:
            return Kel::ActionPause::CreateNew(0.0f);
        }
    });
}
BENCHMARK(BM_ListOfLibraryActions)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A list that gives the player `units` matches, each in a stack of its own.
void BM_AddAmountInStacks(benchmark::State& state) {
    const int units = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FreshRoom(0);
        auto* list = Ostra::SceneObject::Create("Gift")->AddComponent<Kel::Cutscene>();
        list->actions = {Kel::ActionInventorySet::CreateNew_Add(1, false, units)};
        state.ResumeTiming();
        list->Interact();
        state.PauseTiming();
        if (Kel::KickStarter::runtimeInventory()->PlayerInvCollection().GetCount(1, true) != units)
            state.SkipWithError("the matches were not all added");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_AddAmountInStacks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
