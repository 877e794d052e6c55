/*
 * Switches, adds, preloads and checks scenes through their actions, and replaces a hole in a
 * navigation mesh. The fixture registers a cellar whose start cutscene writes one line to the log,
 * so counting that line tells how often the cutscene ran. Scene changes take frames to complete,
 * so tests run some before they look at the current or added scene. Several tests call Run on an
 * action directly, where a result of 0 means that it has finished and anything else that it wants
 * to be called again.
 */
#include "tests/actions/SystemActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionComment.h"
#include "actions/ActionNavMesh.h"
#include "actions/ActionScene.h"
#include "actions/ActionSceneAdd.h"
#include "actions/ActionSceneCheck.h"
#include "characters/NavigationMesh.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "persistence/SceneChanger.h"
#include "persistence/SubScene.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"

namespace KelTest {
namespace {

using Kel::SceneChanger;
using Ostra::LogType;

class SceneActions : public SystemActionsTest {
protected:
    // Registers the cellar ahead of the start; the function given here runs later, when the cellar
    // is opened.
    void BeforeStart() override {
        // The hall's start cutscene says so; it runs when the hall opens as a sub-scene.
        AddGameScene("Cellar", [] {
            // With the cellar opened beside the room there is more than one SceneSettings. The
            // last one found is taken as the cellar's and receives the cutscene.
            std::vector<Kel::SceneSettings*> all = Ostra::FindObjectsOfType<Kel::SceneSettings>(true);
            auto* start = Ostra::SceneObject::Create("CellarStart")->AddComponent<Kel::Cutscene>();
            start->actions = {Kel::ActionComment::CreateNew("the cellar starts")};
            start->actionListType = Kel::ActionListType::RunInBackground;
            all.back()->cutsceneOnStart = start;
        });
    }
    SceneChanger& Changer() { return *Kel::KickStarter::sceneChanger(); }
};

TEST_F(SceneActions, ASwitchToAnEmptyNameDoesNothing) {
    log.Clear();
    auto action = Kel::ActionScene::CreateNew_Switch(std::string());
    // The empty name is neither an error nor a request to reload: the room stays current and no
    // warning is logged.
    Kel::Cutscene* list = MakeList("Switch", {action});
    list->Interact();
    RunFrames(5);
    EXPECT_EQ(SceneChanger::CurrentSceneName(), "Room");
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_EQ(action->NumSockets(), 0) << "a switch in a scene list has no output";
}

TEST_F(SceneActions, ASwitchByNameOpensTheScene) {
    Kel::Cutscene* list = MakeList("Switch", {Kel::ActionScene::CreateNew_Switch("Hall")});
    list->Interact();
    RunFrames(10);
    EXPECT_EQ(SceneChanger::CurrentSceneName(), "Hall");
}

TEST_F(SceneActions, PreloadingWithoutAsynchronousLoadingWarnsWhy) {
    // Asynchronous loading is off in both passes, so preloading fails each time. With a loading
    // screen that is the only reason given; without one the message about asynchronous loading
    // takes its place. Clearing the log keeps each pass to its own warning.
    for (bool loadingScreen : {true, false}) {
        log.Clear();
        settings->useAsyncLoading = false;
        settings->useLoadingScreen = loadingScreen;
        Kel::ActionScene::CreateNew_PreloadOnly("Hall")->Run();
        EXPECT_EQ(
            log.Count(LogType::Warning,
                      "Scenes cannot be preloaded when loading scenes are used in the Settings Manager."),
            loadingScreen ? 1 : 0);
        EXPECT_EQ(log.Count(LogType::Warning,
                            "To pre-load scenes, 'Load scenes asynchronously?' must be enabled in "
                            "the Settings Manager."),
                  loadingScreen ? 0 : 1);
    }
}

TEST_F(SceneActions, AnAddedSubSceneRunsItsStartCutsceneAndAgainOnlyWhenAskedIfOpen) {
    auto add = Kel::ActionSceneAdd::CreateNew_Add("Cellar", true);
    Kel::Cutscene* list = MakeList("Add", {add});
    list->Interact();
    // At least one frame has to pass, as the action waits for the sub-scene to be reported open.
    EXPECT_GE(RunUntilEnded(list), 1);
    ASSERT_NE(Changer().GetSubScene("Cellar"), nullptr);
    EXPECT_EQ(log.Count(LogType::Log, "the cellar starts"), 1);

    auto again = Kel::ActionSceneAdd::CreateNew_Add("Cellar", true);
    again->runCutsceneIfAlreadyOpen = true;
    // An open sub-scene gives nothing to wait for, so Run returns 0 even though the cutscene is
    // started once more.
    EXPECT_EQ(again->Run(), 0.0f) << "already open: finished at once";
    RunFrames(2);
    EXPECT_EQ(log.Count(LogType::Log, "the cellar starts"), 2);
    again->runCutsceneIfAlreadyOpen = false;
    again->Run();
    RunFrames(2);
    // The log is not cleared in between, so an unchanged 2 means this third run started no
    // cutscene.
    EXPECT_EQ(log.Count(LogType::Log, "the cellar starts"), 2);
}

TEST_F(SceneActions, AWaitForASceneThatNeverReportsEndsOnTheFiftiethPoll) {
    Kel::ActionSceneAdd add;
    // The two flags put the action in the middle of a wait without a load behind it, so no event
    // can ever end it.
    add.isRunning = true;
    add.awaitingCallback = true;
    // Starts at 1 because the first Run happens in the loop condition, before any increment. With
    // 49 non-zero results and 0 on the next call, polls ends at 50. The limit of 100 keeps a wait
    // without an end from hanging the test.
    int polls = 1;
    while (add.Run() != 0.0f && polls < 100)
        ++polls;
    EXPECT_EQ(polls, Kel::ActionSceneAdd::maxIterations);
    EXPECT_FALSE(add.isRunning);
}

TEST_F(SceneActions, ASceneThatLoadsAfterTheWaitRunsNoCutscene) {
    // The load is reported only after the action has stopped waiting: it no longer listens.
    auto add = Kel::ActionSceneAdd::CreateNew_Add("Cellar", true);
    add->Run();
    // Puts the action one poll short of its limit, so the next Run gives up before any frame has
    // passed and the load could be reported.
    add->numIterations = Kel::ActionSceneAdd::maxIterations - 1;
    EXPECT_EQ(add->Run(), 0.0f);
    RunFrames(5);
    // Giving up does not cancel the load: the cellar still opens, only the cutscene the action
    // would have started is missing.
    EXPECT_NE(Changer().GetSubScene("Cellar"), nullptr);
    EXPECT_EQ(log.Count(LogType::Log, "the cellar starts"), 0);
}

TEST_F(SceneActions, APreviousSceneCheckOfAnEmptyNameAsksWhetherThereIsOne) {
    auto check = Kel::ActionSceneCheck::CreateNew("", Kel::SceneToCheck::Previous);
    check->AssignValues(nullptr);
    // For an empty name the condition is true when there is no previous scene. After the change to
    // the hall the room is the previous one, so the same check turns false.
    EXPECT_TRUE(check->CheckCondition()) << "the first scene has no previous one";
    Changer().ChangeScene("Hall", true, false, false);
    RunFrames(10);
    ASSERT_EQ(SceneChanger::CurrentSceneName(), "Hall");
    EXPECT_FALSE(check->CheckCondition());
    auto room = Kel::ActionSceneCheck::CreateNew("Room", Kel::SceneToCheck::Previous);
    room->AssignValues(nullptr);
    EXPECT_TRUE(room->CheckCondition());
    // Without a second argument the check looks at the current scene, which is now the hall, so
    // "Room" no longer matches.
    auto current = Kel::ActionSceneCheck::CreateNew("Room");
    current->AssignValues(nullptr);
    EXPECT_FALSE(current->CheckCondition());
}

TEST_F(SceneActions, ReplacingAHoleAddsTheNewOneBeforeRemovingTheOld) {
    Kel::SceneSettings* scene = Kel::KickStarter::sceneSettings();
    scene->navigationMethod = Kel::Kel_NavigationMethod::PolygonCollider;
    auto* mesh = Ostra::SceneObject::Create("Floor")->AddComponent<Kel::NavigationMesh>();
    // The action is given no mesh of its own, so the floor must be the scene's mesh for the holes
    // to end up on it.
    scene->navMesh = mesh;
    auto* rug = Ostra::SceneObject::Create("Rug")->AddComponent<Ostra::PolygonCollider2D>();
    auto* table = Ostra::SceneObject::Create("Table")->AddComponent<Ostra::PolygonCollider2D>();
    // The rug has to be a hole already for its removal to be seen; afterwards a size of 1 means
    // the table came in and the rug went out.
    mesh->AddHole(rug);

    auto replace = Kel::ActionNavMesh::CreateNew_AddNavMeshHole(table);
    replace->holeAction = Kel::ActionNavMesh::InvAction::Replace;
    replace->replaceHole = rug;
    // Run outside any list, the action gets null for both its parent list and its parameters, in
    // the order a list would hand them over.
    replace->AssignParentList(nullptr);
    replace->AssignValues(nullptr);
    replace->Run();
    ASSERT_EQ(mesh->polygonColliderHoles.size(), 1u);
    EXPECT_EQ(mesh->polygonColliderHoles[0].Get(), table);

    // A hole replaced by itself is gone: it was added (already there) and then removed.
    replace->replaceHole = table;
    // Resolved again so that the next Run works with the table as the hole to replace and not with
    // the rug.
    replace->AssignValues(nullptr);
    replace->Run();
    EXPECT_TRUE(mesh->polygonColliderHoles.empty());
}

TEST_F(SceneActions, ACopyKeepsTheSettings) {
    auto add = Kel::ActionSceneAdd::CreateNew_Remove("Cellar");
    // The copy goes through the general action type, so the cast also proves that the concrete
    // type survived.
    const auto copy = std::dynamic_pointer_cast<Kel::ActionSceneAdd>(Kel::JsonAction::CreateCopy(add.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sceneAddRemove, Kel::SceneAddRemove::Remove);
    EXPECT_EQ(copy->chooseSceneBy, Kel::ChooseSceneBy::Name);
    EXPECT_EQ(copy->sceneName, "Cellar");
}

} // namespace
} // namespace KelTest
