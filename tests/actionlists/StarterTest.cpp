/*
 * Builds action lists, an action list asset and a trigger in a freshly started scene, then runs
 * them through a starter component, a scene event or the trigger itself. The test actions write
 * into a shared trace of strings, and each test compares that trace, or the parameter value left
 * on the asset, with what it expects. No test waits for list output: the checks follow directly
 * after the call that starts the lists, so a list of instant actions must have logged by the time
 * that call returns.
 */
#include "tests/actionlists/TestActions.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListStarter.h"
#include "actionlists/Kel_Trigger.h"
#include "actionlists/SetParametersBase.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::LoadingGame;
using Strings = std::vector<std::string>;

class Starters : public ListTest {
protected:
    // The list may be null, as when the starter is pointed at an asset afterwards. Flags such as
    // runOnStart are set by the caller after the component exists.
    Kel::ActionListStarter* MakeStarter(Kel::ActionList* list) {
        auto* starter = Ostra::SceneObject::Create("Starter")->AddComponent<Kel::ActionListStarter>();
        starter->actionList = list;
        return starter;
    }
    // An asset with one integer parameter; each run logs the value it started with.
    std::shared_ptr<Kel::ActionListAsset> MakeAsset() {
        auto asset = std::make_shared<Kel::ActionListAsset>("Counted");
        asset->useParameters = true;
        asset->parameters = {Kel::ActionParameter(0, "Count", Kel::ParameterType::Integer)};
        asset->actionListType = Kel::ActionListType::RunInBackground;
        asset->canRunMultipleInstances = true;
        // The logged text is the fixed "run", so the trace counts the runs while the parameter's
        // value is read from the asset.
        asset->actions = {Log("run")};
        return asset;
    }
    // The preset uses ID 0, the same as the parameter in MakeAsset, so that its value lands on
    // that parameter.
    static Kel::GUIData Preset(int value) {
        Kel::ActionParameter preset(0, "Count", Kel::ParameterType::Integer);
        preset.intValue = value;
        return Kel::GUIData({preset}, {-1});
    }
};

TEST_F(Starters, AStartListRunsWhenTheSceneStarts) {
    auto* starter = MakeStarter(MakeList("Intro", {Log("intro")}));
    starter->runOnStart = true;
    Kel::KickStarter::eventManager()->Call_OnStartScene();
    EXPECT_EQ(*trace, Strings{"intro"});
    starter->runOnStart = false;
    // The trace is not cleared between the two events, so a second run would leave two entries and
    // fail the comparison. The same starter obeys the new flag value without being created again.
    Kel::KickStarter::eventManager()->Call_OnStartScene();
    EXPECT_EQ(*trace, Strings{"intro"});
}

// One row of the load table: the player switching setting, the starter's condition, the kind of
// load reported, and whether the list is expected to run.
struct LoadCase {
    const char* what;
    bool switching;
    Kel::SceneLoadCondition condition;
    LoadingGame loading;
    bool runs;
};

TEST_F(Starters, LoadListsRunByTheLoadCondition) {
    const LoadCase cases[] = {
        {"not loading", true, Kel::SceneLoadCondition::All, LoadingGame::No, false},
        {"save load, all", true, Kel::SceneLoadCondition::All, LoadingGame::InNewScene, true},
        {"save load counts", true, Kel::SceneLoadCondition::DueToLoadingSave, LoadingGame::InNewScene, true},
        {"switch is not a save load", true, Kel::SceneLoadCondition::DueToLoadingSave,
         LoadingGame::JustSwitchingPlayer, false},
        {"switch counts", true, Kel::SceneLoadCondition::DueToSwitchingPlayer,
         LoadingGame::JustSwitchingPlayer, true},
        {"save load is not a switch", true, Kel::SceneLoadCondition::DueToSwitchingPlayer,
         LoadingGame::InSameScene, false},
        {"without switching the condition is ignored", false, Kel::SceneLoadCondition::DueToSwitchingPlayer,
         LoadingGame::InSameScene, true},
    };
    // One starter and one list serve all the rows. Each row therefore clears the trace and sets
    // both the setting and the condition again before it raises the event.
    auto* starter = MakeStarter(MakeList("Loaded", {Log("loaded")}));
    starter->runOnLoad = true;
    for (const LoadCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        trace->clear();
        settings->playerSwitching =
            entry.switching ? Kel::PlayerSwitching::Allow : Kel::PlayerSwitching::DoNotAllow;
        starter->sceneLoadCondition = entry.condition;
        // With switching allowed, the condition must match the kind of load: DueToSwitchingPlayer
        // refuses InSameScene. With switching off, the same pair runs the list, as the last row
        // shows.
        Kel::KickStarter::eventManager()->Call_OnAfterChangeScene(entry.loading);
        EXPECT_EQ(!trace->empty(), entry.runs);
        RunFrames(1);
    }
}

// The initial preset and the two successive ones give three runs, with the values 1, 2 and 3 in
// that order. The asset keeps the last one, so its parameter reads 3 afterwards.
TEST_F(Starters, AnAssetRunsOncePerPresetSet) {
    auto asset = MakeAsset();
    auto* starter = MakeStarter(nullptr);
    starter->actionListSource = Kel::ActionListSource::AssetFile;
    starter->actionListAsset = asset;
    starter->setParameters = true;
    starter->runMultipleTimes = true;
    starter->initialGUIData = Preset(1);
    starter->successiveGUIData = {Preset(2), Preset(3)};
    starter->RunActionLists();
    EXPECT_EQ(*trace, (Strings{"run", "run", "run"}));
    EXPECT_EQ(asset->GetParameter(0)->intValue, 3);

    trace->clear();
    // Without multiple instances the starter refuses the whole batch: not even the run for the
    // initial preset takes place, and a warning names the asset.
    asset->canRunMultipleInstances = false;
    starter->RunActionLists();
    EXPECT_TRUE(trace->empty());
    EXPECT_TRUE(log.Contains("Cannot set run multiple parameter configurations because the ActionList asset "
                             "'Counted (Kel.ActionListAsset)' has 'Can run multiple instances?' unchecked."));
}

TEST_F(Starters, ASkippableCutsceneRunsInstantlyAndABackgroundListNormally) {
    Kel::Cutscene* cutscene = MakeList("Cut", {Wait("waited", 5.0f), Log("end")});
    auto* starter = MakeStarter(cutscene);
    starter->runInstantly = true;
    starter->RunActionLists();
    // WaitAction inherits Skip from LogAction, so the five second wait is logged as skipped at
    // once and the list goes on to its end within the call.
    EXPECT_EQ(*trace, (Strings{"skip waited", "skip end"}));

    trace->clear();
    cutscene->actionListType = Kel::ActionListType::RunInBackground;
    starter->RunActionLists();
    // The same list now runs normally. The first Run of the wait returns 5 seconds and logs
    // nothing, and no frame passes here, so an empty trace shows that the list was neither skipped
    // nor finished.
    EXPECT_TRUE(trace->empty());
}

TEST_F(Starters, ATriggersPresetsAreSetBeforeItsAssetRuns) {
    Ostra::SceneObject* volume = Ostra::SceneObject::Create("Volume");
    // The object stays inactive until the collider, the trigger and the preset setter are all in
    // place and configured, so that activation finds the complete set.
    volume->SetActive(false);
    volume->AddComponent<Ostra::BoxCollider2D>();
    auto* trigger = volume->AddComponent<Kel::Kel_Trigger>();
    auto asset = MakeAsset();
    trigger->source = Kel::ActionListSource::AssetFile;
    trigger->assetFile = asset;
    auto* setter = volume->AddComponent<Kel::SetTriggerParameters>();
    setter->initialGUIData = Preset(7);
    volume->SetActive(true);
    Kel::EventManager::OnRunTrigger.Add(
        [&](Kel::Kel_Trigger*, Ostra::SceneObject*) { trace->push_back("fires"); });
    trigger->Interact();
    EXPECT_EQ(*trace, (Strings{"fires", "run"}));
    // The new asset's parameter was never given a value by MakeAsset, so the 7 can come only from
    // the setter on the trigger's object.
    EXPECT_EQ(asset->GetParameter(0)->intValue, 7);
}

} // namespace
} // namespace KelTest
