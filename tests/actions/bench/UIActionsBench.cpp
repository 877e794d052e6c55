/*
 * Times hotspot, objective and menu actions against worlds whose size comes from the benchmark
 * argument. FreshWorld clears whatever an earlier run left, fills the managers and loads the
 * scene; the hotspot benchmark then adds its own hierarchy on top. Each loop alternates between
 * two opposite states, so that every run has a real change to make. The actions are built once,
 * outside the timed loop.
 */
#include "actions/ActionHotspotEnable.h"
#include "actions/ActionMenuState.h"
#include "actions/ActionObjectiveSet.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/support/kel/BenchWorld.h"
#include "tests/support/kel/KelFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A started scene whose menu manager holds `menus` menus of ten labels each, and one objective.
std::shared_ptr<Kel::References> FreshWorld(int menus) {
    // The library may call a benchmark function several times while it settles on an iteration
    // count, so the build starts from an empty world.
    KelTest::ResetBenchWorld();
    auto references = KelTest::MakeReferences(std::make_shared<Kel::SettingsManager>());
    for (int m = 0; m < menus; ++m) {
        auto menu = std::make_shared<Kel::Menu>();
        menu->id = m;
        menu->title = "Menu " + std::to_string(m);
        for (int e = 0; e < 10; ++e) {
            auto label = std::make_shared<Kel::MenuLabel>();
            label->Declare();
            label->ID = e;
            label->title = "Label " + std::to_string(e);
            menu->elements.push_back(label);
        }
        references->menuManager->menus.push_back(menu);
    }
    auto objective = std::make_shared<Kel::Objective>(std::vector<int>{});
    // Gives the objective a state with ID 2, which the objective benchmark alternates with 0.
    objective->states.emplace_back(2, "Again", Kel::ObjectiveStateType::Active);
    references->inventoryManager->objectives = {objective};
    KelTest::LoadBenchScene(references);
    return references;
}

// "Enable or disable" with the hotspots below it: a cabinet with `count` hotspots in drawers of
// eight.
void BM_HotspotEnableChildren(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    FreshWorld(0);
    auto* root = Ostra::SceneObject::Create("Cabinet")->AddComponent<Kel::Hotspot>();
    Ostra::Transform* parent = &root->transform();
    for (int i = 0; i < count; ++i) {
        Ostra::SceneObject* child = Ostra::SceneObject::Create("Drawer " + std::to_string(i));
        child->transform().SetParent(parent, false);
        child->AddComponent<Kel::Hotspot>();
        // Every eighth hotspot becomes the parent of the next eight, so the tree gets deeper as
        // well as wider. With 64, numbers 0 to 7 hang below the cabinet, 8 to 15 below number 7,
        // and so on for eight levels.
        if (i % 8 == 7) parent = &child->transform();
    }
    auto off = Kel::ActionHotspotEnable::CreateNew(root, Kel::ChangeType::Disable);
    auto on = Kel::ActionHotspotEnable::CreateNew(root, Kel::ChangeType::Enable);
    off->affectChildren = on->affectChildren = true;
    off->AssignValues(nullptr);
    on->AssignValues(nullptr);
    // Disabling and enabling in the same iteration returns the tree to its starting state, so no
    // run finds its work already done.
    for (auto _ : state) {
        off->Run();
        on->Run();
    }
    // Two runs touch the children and the cabinet itself: a count of 8 gives 2 x 9 = 18 items per
    // iteration.
    state.SetItemsProcessed(state.iterations() * 2 * (count + 1));
    KelTest::ResetBenchWorld();
}

// "Set state" recalculates every menu, so that objective lists show the state at once.
void BM_ObjectiveSetRecalculatesMenus(benchmark::State& state) {
    const int menus = static_cast<int>(state.range(0));
    FreshWorld(menus);
    Kel::ActionObjectiveSet set;
    int stateID = 0;
    for (auto _ : state) {
        // The ID flips before it is used, so the runs set 2, 0, 2 and so on, and no run repeats
        // the state set just before it.
        set.newStateID = stateID = stateID == 0 ? 2 : 0;
        set.Run();
    }
    state.SetItemsProcessed(state.iterations() * menus);
    KelTest::ResetBenchWorld();
}

// "Change state" hiding and showing an element of the last menu: found by name among all.
void BM_MenuStateElementVisibility(benchmark::State& state) {
    const int menus = static_cast<int>(state.range(0));
    FreshWorld(menus);
    // With 4 menus this is "Menu 3". Together with "Label 9", the last of ten, it puts the target
    // at the end of both lists, the longest way for a search from the front. At least one menu is
    // needed for the name to exist.
    const std::string last = "Menu " + std::to_string(menus - 1);
    auto hide = Kel::ActionMenuState::CreateNew_SetElementVisibility(last, "Label 9", false);
    auto show = Kel::ActionMenuState::CreateNew_SetElementVisibility(last, "Label 9", true);
    for (auto* action : {hide.get(), show.get()}) {
        action->AssignParentList(nullptr);
        action->AssignValues(nullptr);
    }
    for (auto _ : state) {
        hide->Run();
        show->Run();
    }
    // Counts the two runs and not the menus, so the cost of a longer menu list shows up as a lower
    // item rate.
    state.SetItemsProcessed(state.iterations() * 2);
    KelTest::ResetBenchWorld();
}

BENCHMARK(BM_HotspotEnableChildren)->Arg(8)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObjectiveSetRecalculatesMenus)->Arg(4)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuStateElementVisibility)->Arg(4)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);

} // namespace

// Defines main. An executable can have just one, so a benchmark file linked with this one must not
// add its own.
BENCHMARK_MAIN();
