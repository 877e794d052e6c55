#include "tests/actionlists/TestActions.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Strings = std::vector<std::string>;

class Registry : public ListTest {
protected:
    Kel::ActionListManager* manager() { return Kel::KickStarter::actionListManager(); }
    Kel::ActionListAssetManager* assets() { return Kel::KickStarter::actionListAssetManager(); }

    Kel::Cutscene* ListWithID(const std::string& objectName, int id) {
        Kel::Cutscene* list = MakeList(objectName, {Log("a")});
        list->sceneObject().AddComponent<Kel::ConstantID>()->constantID = id;
        return list;
    }

    std::shared_ptr<Kel::ActionListAsset> MakeAsset(const std::string& assetName,
                                                    std::vector<std::shared_ptr<Kel::Action>> actions) {
        auto asset = std::make_shared<Kel::ActionListAsset>(assetName);
        asset->actions = std::move(actions);
        return asset;
    }
};

TEST_F(Registry, RecordTextsRoundTrip) {
    struct Case {
        const char* name;
        bool asset;
        std::vector<int> resumeIndices;
        int startIndex;
        bool inSkipQueue;
        std::string parameterData;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"paused scene list", false, {3, 5}, 0, false, "", "12:3]5:0:0:0::"},
        {"queued scene list", false, {}, 2, true, "", "12::2:1:0::"},
        {"paused asset with values",
         true,
         {1},
         0,
         false,
         "7{PARAM_SEP}a*COLON*b",
         "Door*COLON*Hall:1:0:0:0::7{PARAM_SEP}a*COLON*b"},
    };
    ListWithID("Intro", 12);
    auto door = MakeAsset("Door:Hall", {Log("a")});
    Ostra::Resources::Add("Door:Hall", door);
    for (const Case& c : cases) {
        Kel::ActiveList record;
        if (c.asset)
            record.actionListAsset = door.get();
        else
            record.actionList = Ostra::FindObjectOfType<Kel::Cutscene>();
        record.resumeIndices = c.resumeIndices;
        record.startIndex = c.startIndex;
        record.inSkipQueue = c.inSkipQueue;
        record.parameterData = c.parameterData;
        EXPECT_EQ(record.GetSaveData(nullptr), c.text) << c.name;

        manager()->activeLists.clear();
        assets()->activeLists.clear();
        Kel::ActiveList loaded;
        loaded.LoadData(c.text, nullptr);
        const auto& registry = c.asset ? assets()->activeLists : manager()->activeLists;
        ASSERT_EQ(registry.size(), 1u) << c.name;
        const Kel::ActiveList& restored = *registry.front();
        EXPECT_EQ(restored.resumeIndices, c.resumeIndices) << c.name;
        EXPECT_EQ(restored.startIndex, c.startIndex) << c.name;
        EXPECT_EQ(restored.inSkipQueue, c.inSkipQueue) << c.name;
        EXPECT_FALSE(restored.isRunning) << c.name;
        EXPECT_EQ(restored.parameterData, c.parameterData) << c.name;
        EXPECT_EQ(restored.GetSaveData(nullptr), c.text) << c.name << ": saved again unchanged";
    }
}

TEST_F(Registry, RecordsThatCannotBeFoundAgainSaveNothing) {
    Kel::Cutscene* anonymous = MakeList("Anonymous", {Wait("w", 1.0f)});
    Kel::ActiveList record(anonymous, false, 0);
    EXPECT_EQ(record.GetSaveData(nullptr), "") << "a running list is not saved";
    record.isRunning = false;
    EXPECT_EQ(record.GetSaveData(nullptr), "");
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Data for the ActionList 'Anonymous' was not saved because it has no Constant ID."));

    Kel::ActiveList missing;
    missing.LoadData("Gone::0:0:0::", nullptr);
    EXPECT_TRUE(assets()->activeLists.empty());
    EXPECT_TRUE(log.Contains(
        Ostra::LogType::Warning,
        "Could not restore data related to the ActionList asset 'Gone' - to restore it correctly, "
        "the asset must be placed in a folder named Resources."));
}

TEST_F(Registry, TheSceneRecordJoinsEveryRecordAndKeepsEmptyPlaces) {
    Kel::Cutscene* paused = ListWithID("Paused", 4);
    Kel::Cutscene* running = ListWithID("Running", 5);
    running->actions = {Wait("w", 1.0f)};
    manager()->AddToList(paused, false, 0);
    manager()->activeLists.back()->isRunning = false;
    manager()->activeLists.back()->resumeIndices = {0};
    manager()->activeLists.back()->inSkipQueue = false;
    running->Interact();
    EXPECT_EQ(manager()->GetSaveData(nullptr), "4:0:0:0:0::|");

    manager()->LoadData("4:0:1:0:0::|", nullptr);
    ASSERT_EQ(manager()->activeLists.size(), 1u);
    EXPECT_EQ(manager()->activeLists.front()->startIndex, 1);
}

TEST_F(Registry, AddingAListAgainReplacesAllItsRecords) {
    Kel::Cutscene* list = ListWithID("Intro", 3);
    manager()->AddToList(Kel::ActiveList());
    manager()->activeLists.back()->actionList = list;
    manager()->AddToList(Kel::ActiveList());
    manager()->activeLists.back()->actionList = list;
    manager()->AddToList(list, true, 0);
    EXPECT_EQ(manager()->activeLists.size(), 1u);
}

TEST_F(Registry, SingleInstanceAssetsReplaceTheirRunAndMultiInstanceOnesAreNumbered) {
    struct Case {
        bool multiple;
        Strings names;
        std::size_t records;
    };
    const std::vector<Case> cases = {{false, {"Door", "Door 1"}, 1}, {true, {"Door", "Door 1"}, 2}};
    for (const Case& c : cases) {
        auto asset = MakeAsset("Door", {Wait("w", 1.0f)});
        asset->canRunMultipleInstances = c.multiple;
        Kel::RuntimeActionList* first =
            Kel::KelGame::RunActionListAsset(asset.get(), nullptr, 0, false, true);
        Kel::RuntimeActionList* second =
            Kel::KelGame::RunActionListAsset(asset.get(), nullptr, 0, false, true);
        EXPECT_EQ((Strings{first->name(), second->name()}), c.names);
        EXPECT_EQ(static_cast<std::size_t>(assets()->GetNumInstances(asset.get())), c.records);
        EXPECT_EQ(first->actions.front() == asset->actions.front(), !c.multiple)
            << "several instances run their own copies";
        RunFrames(1);
        EXPECT_EQ(Ostra::FindObjectsOfType<Kel::RuntimeActionList>().size(), c.records);
        asset->KillAllInstances();
        RunFrames(1);
        EXPECT_TRUE(Ostra::FindObjectsOfType<Kel::RuntimeActionList>().empty());
    }
}

TEST_F(Registry, AssetParametersReachTheRunAndMayRevert) {
    auto asset = MakeAsset("Door", {Log("a")});
    asset->useParameters = true;
    asset->parameters = {Kel::ActionParameter(0, "Steps", Kel::ParameterType::Integer)};
    asset->Interact(0, 5);
    Kel::RuntimeActionList* run = Ostra::FindObjectOfType<Kel::RuntimeActionList>();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetParameter(0)->intValue, 5);
    EXPECT_EQ(asset->parameters[0].intValue, -1) << "the defaults stay";

    asset->revertToDefaultParametersAfterRunning = true;
    asset->Interact(0, 6);
    asset->Interact();
    EXPECT_EQ(Ostra::FindObjectsOfType<Kel::RuntimeActionList>().back()->GetParameter(0)->intValue, -1);
}

TEST_F(Registry, APausedAssetRunKeepsItsValuesInItsRecord) {
    auto asset = MakeAsset("Door", {Wait("w", 0.1f), Log("after")});
    asset->useParameters = true;
    asset->parameters = {Kel::ActionParameter(0, "Steps", Kel::ParameterType::Integer)};
    asset->Interact(0, 8);
    assets()->Pause(asset.get());
    RunFrames(10);
    EXPECT_TRUE(Ostra::FindObjectsOfType<Kel::RuntimeActionList>().empty()) << "the paused run is gone";
    EXPECT_EQ(assets()->GetSaveData(), "Door:0:0:0:0::8");

    asset->ResetParameters();
    assets()->Resume(asset.get(), false);
    EXPECT_EQ(*trace, (Strings{"w", "after"}));
    EXPECT_EQ(Ostra::FindObjectOfType<Kel::RuntimeActionList>()->GetParameter(0)->intValue, 8);
}

TEST_F(Registry, ResumingAnAssetWithoutARecordRunsItFromTheStart) {
    auto asset = MakeAsset("Door", {Log("a")});
    assets()->Resume(asset.get(), false);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "No resume data found for 'Door' - running from start."));
    EXPECT_EQ(*trace, Strings{"a"});
}

TEST_F(Registry, ASurvivingAssetHoldsItsPlaceOverASceneChange) {
    struct Case {
        bool skippable;
        bool survives;
    };
    AddGameScene("Hall");
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        trace->clear();
        auto asset = MakeAsset("Walk", {Wait("arrived", 0.5f), Log("next")});
        asset->canSurviveSceneChanges = true;
        asset->isSkippable = c.skippable;
        asset->Interact();
        Kel::KickStarter::eventManager()->Call_OnBeforeChangeScene("Hall");
        RunFrames(30);
        EXPECT_EQ(*trace, c.survives ? Strings{"arrived"} : Strings{})
            << "the wait under way ends; the next action is held while the scene changes";
        Ostra::SceneManager::LoadScene(c.skippable ? "Room" : "Hall");
        RunFrames(2);
        Kel::KickStarter::eventManager()->Call_OnAfterChangeScene(Kel::LoadingGame::No);
        RunFrames(30);
        EXPECT_EQ(*trace, c.survives ? (Strings{"arrived", "next"}) : Strings{}) << c.skippable;
    }
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Log,
                     "Cannot run Action while changing scene, will resume once loading is complete."));
}

TEST_F(Registry, SkippingAQueuedAssetReplaysItAndEndsItsOtherRuns) {
    auto asset = MakeAsset("Intro", {Wait("w", 5.0f), Log("end")});
    asset->canRunMultipleInstances = true;
    asset->Interact();
    asset->Interact();
    Kel::KickStarter::actionListManager()->EndCutscene();
    EXPECT_EQ(*trace, (Strings{"skip w", "skip end"}));
    RunFrames(2);
    EXPECT_TRUE(Ostra::FindObjectsOfType<Kel::RuntimeActionList>().empty());
}

TEST_F(Registry, EndingOneRunOfAnAssetLeavesItsOtherRunRunning) {
    auto asset = MakeAsset("Door", {Wait("w", 1.0f)});
    asset->canRunMultipleInstances = true;
    Kel::RuntimeActionList* first = Kel::KelGame::RunActionListAsset(asset.get(), nullptr, 0, false, true);
    Kel::RuntimeActionList* second = Kel::KelGame::RunActionListAsset(asset.get(), nullptr, 0, false, true);
    first->Kill();
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(first));
    EXPECT_TRUE(Kel::ActionListManager::IsListRunning(second));
    EXPECT_TRUE(assets()->IsListRunning(asset.get()));
    EXPECT_EQ(assets()->GetNumInstances(asset.get()), 1);
    EXPECT_TRUE(manager()->IsGameplayBlocked());
    EXPECT_EQ(asset->GetRuntimeInstances().size(), 2u) << "the ended run is gone at the frame's end";

    second->Kill();
    EXPECT_FALSE(assets()->IsListRunning(asset.get()));
    EXPECT_EQ(assets()->GetNumInstances(asset.get()), 0);
    EXPECT_FALSE(manager()->IsGameplayBlocked());
}

TEST_F(Registry, EndedCutscenesStayQueuedWhileGameplayIsBlockedAndGoOnceItIsFree) {
    Kel::Cutscene* brief = MakeList("Brief", {Log("a")});
    Kel::Cutscene* longer = MakeList("Longer", {Wait("b", 0.5f)});
    longer->Interact();
    brief->Interact();
    RunFrames(1);
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(brief));
    EXPECT_TRUE(Kel::ActionListManager::IsListRegistered(brief)) << "its record waits in the skip queue";
    EXPECT_TRUE(manager()->IsInSkippableCutscene());
    RunFrames(40);
    EXPECT_FALSE(manager()->IsGameplayBlocked());
    EXPECT_TRUE(manager()->activeLists.empty()) << "the queue closed and its records went";

    trace->clear();
    longer->Interact();
    brief->Interact();
    RunFrames(1);
    manager()->EndCutscene();
    EXPECT_EQ(*trace, (Strings{"a", "skip b", "skip a"}))
        << "a skip replays the ended list too, in record order";
}

TEST_F(Registry, AListDestroyedWhileRunningLeavesNoPlaceInTheSceneRecord) {
    Kel::Cutscene* paused = ListWithID("Paused", 4);
    Kel::Cutscene* doomed = ListWithID("Doomed", 5);
    doomed->actions = {Wait("w", 1.0f)};
    doomed->isSkippable = false;
    manager()->AddToList(paused, false, 0);
    manager()->activeLists.back()->isRunning = false;
    manager()->activeLists.back()->resumeIndices = {0};
    manager()->activeLists.back()->inSkipQueue = false;
    doomed->Interact();
    // Other lists end before and after it goes, each time purging the records.
    MakeList("Before", {Log("a")})->Interact();
    RunFrames(1);
    Ostra::DestroyImmediate(&doomed->sceneObject());
    MakeList("After", {Log("b")})->Interact();
    RunFrames(1);
    EXPECT_EQ(manager()->GetSaveData(nullptr), "4:0:0:0:0::");
}

TEST_F(Registry, ARecordEndingAfterOthersCameAndWentIsDroppedAtItsEnd) {
    int saves = 0;
    Kel::EventManager::OnBeforeSaving.Add([&saves](int) { ++saves; });
    Kel::Cutscene* saving = MakeList("Saving", {Wait("w", 0.1f)});
    saving->autosaveAfter = true;
    saving->isSkippable = false;
    Kel::Cutscene* other = MakeList("Other", {Log("a")});
    other->isSkippable = false;
    saving->Interact();
    other->Interact();
    RunFrames(1);
    EXPECT_EQ(saves, 0);
    RunFrames(20);
    EXPECT_FALSE(Kel::ActionListManager::IsListRegistered(saving));
    EXPECT_EQ(saves, 1) << "dropping it asks for its autosave";

    auto asset = MakeAsset("Door", {Wait("w", 0.1f)});
    asset->isSkippable = false;
    asset->Interact();
    other->Interact();
    RunFrames(1);
    EXPECT_EQ(assets()->activeLists.size(), 1u);
    RunFrames(20);
    EXPECT_TRUE(assets()->activeLists.empty());
}

TEST_F(Registry, RecordsStayFoundWhileAFrameOfEndsLeavesHalfTheRegistryEmpty) {
    Kel::Cutscene* paused = ListWithID("Paused", 4);
    manager()->AddToList(paused, false, 0);
    manager()->activeLists.back()->isRunning = false;
    manager()->activeLists.back()->resumeIndices = {0};
    manager()->activeLists.back()->inSkipQueue = false;
    const auto background = [this](const std::string& objectName, std::shared_ptr<Kel::Action> action) {
        Kel::Cutscene* list = MakeList(objectName, {std::move(action)});
        list->actionListType = Kel::ActionListType::RunInBackground;
        list->Interact();
        return list;
    };
    std::vector<Kel::Cutscene*> brief;
    std::vector<Kel::Cutscene*> waiting;
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 2)
            waiting.push_back(background("Waiting", Wait("w", 0.1f * static_cast<float>(1 + i % 2))));
        else
            brief.push_back(background("Brief", Log("a")));
    }
    // Two thirds of the records end in one frame; the registry is found through its holes.
    RunFrames(1);
    EXPECT_EQ(manager()->activeLists.size(), 101u);
    for (Kel::Cutscene* list : brief)
        EXPECT_FALSE(Kel::ActionListManager::IsListRegistered(list));
    for (Kel::Cutscene* list : waiting)
        EXPECT_TRUE(Kel::ActionListManager::IsListRunning(list));

    // The waits end over later frames, among lists that start and end meanwhile.
    Kel::Cutscene* again = brief.front();
    again->Interact();
    RunFrames(6);
    EXPECT_FALSE(Kel::ActionListManager::IsListRegistered(again));
    for (std::size_t i = 0; i < waiting.size(); ++i)
        EXPECT_EQ(Kel::ActionListManager::IsListRunning(waiting[i]), i % 2 == 1) << i;
    RunFrames(6);
    for (Kel::Cutscene* list : waiting)
        EXPECT_FALSE(Kel::ActionListManager::IsListRegistered(list));
    EXPECT_EQ(manager()->GetSaveData(nullptr), "4:0:0:0:0::");
}

TEST_F(Registry, AResumedAssetRunFindsItsRecordAtOnce) {
    auto asset = MakeAsset("Door", {Wait("w", 0.1f), Log("after")});
    asset->Interact();
    assets()->Pause(asset.get());
    RunFrames(10);
    // Objects that take the old run's place, so that the new run is not found at its address.
    for (int i = 0; i < 4; ++i)
        Ostra::SceneObject::Create("Decoy")->AddComponent<Kel::RuntimeActionList>();
    assets()->Resume(asset.get(), false);
    EXPECT_EQ(*trace, (Strings{"w", "after"}));
    EXPECT_TRUE(assets()->IsListRunning(asset.get())) << "until the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(assets()->IsListRunning(asset.get()));
    EXPECT_EQ(assets()->GetNumInstances(asset.get()), 0);
}

} // namespace
} // namespace KelTest
