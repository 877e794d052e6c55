/*
 * Checks loading, unloading and switching scenes by comparing two ordered records: the recorder
 * trace of object callbacks and the fixture's list of scene events. Load and unload requests are
 * queued and carried out by the next frame, so the tests call RunFrames before they look at the
 * result. The scenes registered in SetUp each build one recorder, whose name tells which scene it
 * came from.
 */
#include "platform/SceneManager.h"
#include "platform/Engine.h"
#include "platform/FrameDriver.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/platform/Recorder.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

namespace {

using namespace Ostra;
using KelTest::AddRecorder;
using KelTest::Recorder;
using ::testing::ElementsAre;

class Scenes : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The trace is static and still holds entries from earlier tests.
        Recorder::Trace().clear();
        // The order of adding gives the build index: "First" is 0 and "Second" is 1.
        SceneManager::AddToBuild("First", [](Scene) { AddRecorder("InFirst"); });
        SceneManager::AddToBuild("Second", [](Scene) { AddRecorder("InSecond"); });
        SceneManager::sceneLoaded().Add([this](Scene s, LoadSceneMode m) {
            events.push_back("loaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
        });
        SceneManager::sceneUnloaded().Add([this](Scene s) { events.push_back("unloaded " + s.name()); });
        SceneManager::activeSceneChanged().Add(
            [this](Scene from, Scene to) { events.push_back("active " + from.name() + ">" + to.name()); });
    }
    std::vector<std::string> events;
};

TEST_F(Scenes, SingleLoadReplacesTheOpenScenesButKeepsPersistentObjects) {
    SceneManager::LoadScene(0);
    RunFrames(1);
    Recorder* kept = AddRecorder("Kept");
    // Moves the object into the persistent scene at once. That scene is not in the build list,
    // hence the index of -1.
    DontDestroyOnLoad(&kept->sceneObject());
    EXPECT_EQ(kept->sceneObject().scene().name(), SceneManager::persistentSceneName);
    EXPECT_EQ(kept->sceneObject().scene().buildIndex(), -1);
    // Lets "Kept" start now, so that its Start entry is removed by the clear and does not mix with
    // the load below.
    RunFrames(1);
    Recorder::Trace().clear();
    events.clear();

    SceneManager::LoadScene("Second");
    RunFrames(1);
    // The old scene's objects are gone before the new ones wake, and "Kept" gets no callback at
    // all.
    EXPECT_THAT(Recorder::Trace(), ElementsAre("InFirst.OnDisable", "InFirst.OnDestroy", "InSecond.Awake",
                                               "InSecond.OnEnable", "InSecond.Start"));
    // The active scene changes before the loaded event, so a listener to that event already finds
    // "Second" active.
    EXPECT_THAT(events, ElementsAre("unloaded First", "active First>Second", "loaded Second single"));
    EXPECT_TRUE(kept->IsAlive());
    // The persistent scene holds "Kept" but is not counted.
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
}

// A driver's step of a frame meets the scene that frame loads, woken and not yet started.
TEST_F(Scenes, AFramesDriverStepMeetsTheSceneItLoads) {
    SceneManager::LoadScene("First");
    std::vector<std::string> seen;
    Ostra::RunFrame(0.02f, [&seen] {
        // A copy taken at this moment, so the Start that follows later in the frame does not
        // appear in it.
        seen = Recorder::Trace();
        seen.push_back("frame " + std::to_string(Time::frameCount()) +
                       (SceneObject::Find("InFirst") != nullptr ? " has InFirst" : " has nothing"));
    });
    EXPECT_THAT(seen, ElementsAre("InFirst.Awake", "InFirst.OnEnable", "frame 1 has InFirst"));
    EXPECT_THAT(Recorder::Trace(), ElementsAre("InFirst.Awake", "InFirst.OnEnable", "InFirst.Start"));
    // The step is the one frame's: the next runs without it.
    seen.clear();
    RunFrames(1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Scenes, AdditiveLoadKeepsTheActiveSceneAndUnloadEndsItsObjects) {
    SceneManager::LoadScene("First");
    RunFrames(1);
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    // An additive load opens the scene next to the others without making it active.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(SceneManager::GetSceneAt(1).name(), "Second");
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    Ref<SceneObject> second(SceneObject::Find("InSecond"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->scene(), SceneManager::GetSceneByName("Second"));

    auto op = SceneManager::UnloadSceneAsync("Second");
    ASSERT_TRUE(op);
    // The request is just queued here; the next frame unloads the scene and marks the operation
    // done.
    EXPECT_FALSE(op->isDone());
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(second);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // "First" is now the last open scene and cannot be unloaded, so there is no operation to
    // return.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("First"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "only open scene"));
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    // Loading takes three frames that share the first 90 percent: 0.3, 0.6, 0.9. Without
    // permission to activate, the progress then stays at 0.9 however many frames run.
    Engine::Instance().asyncLoadFrames = 3;
    auto op = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    int completions = 0;
    op->completed.Add([&](AsyncOperation&) { ++completions; });
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        RunFrames(1);
        progress.push_back(op->progress());
    }
    EXPECT_THAT(progress, ElementsAre(::testing::FloatEq(0.3f), ::testing::FloatEq(0.6f), 0.9f, 0.9f, 0.9f));
    EXPECT_FALSE(op->isDone());
    // While the operation is held, the scene's objects do not exist yet.
    EXPECT_EQ(SceneObject::Find("InSecond"), nullptr);
    op->allowSceneActivation = true;
    // Permission alone changes nothing until a frame runs; that frame builds the scene, sets
    // progress to 1 and calls the listener once.
    RunFrames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(SceneObject::Find("InSecond"), nullptr);
}

TEST_F(Scenes, ObjectsKeptDuringABuildStillWakeWithTheScene) {
    SceneManager::AddToBuild("Keeper", [](Scene) {
        // The object leaves the scene while that scene is still being built, but must still be
        // woken along with it.
        DontDestroyOnLoad(&AddRecorder("Persistent")->sceneObject());
        AddRecorder("Local");
    });
    SceneManager::LoadScene("Keeper");
    RunFrames(1);
    // Objects wake in order of creation, and all of them are awake before the first Start.
    EXPECT_THAT(Recorder::Trace(), ElementsAre("Persistent.Awake", "Persistent.OnEnable", "Local.Awake",
                                               "Local.OnEnable", "Persistent.Start", "Local.Start"));
}

TEST_F(Scenes, BadRequestsAreLoggedAndIgnored) {
    SceneManager::LoadScene("Nowhere");
    // Two scenes are registered, so 7 is past the last index.
    SceneManager::LoadScene(7);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    RunFrames(1);
    EXPECT_EQ(log.Count(LogType::Error), 3);
    EXPECT_TRUE(log.Contains("Scene 'Nowhere' cannot be loaded"));
    // Nothing was queued by the three refused requests, so the frame leaves the initial scene
    // active.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Untitled");
}

TEST_F(Scenes, MovingAnObjectTakesItsChildren) {
    SceneManager::LoadScene("First");
    RunFrames(1);
    Scene extra = SceneManager::CreateScene("Extra");
    SceneObject* root = SceneObject::Create("Root");
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&root->transform());
    // A child cannot leave its parent's scene alone; the request is refused.
    EXPECT_FALSE(SceneManager::MoveObjectToScene(child, extra));
    EXPECT_TRUE(SceneManager::MoveObjectToScene(root, extra));
    EXPECT_EQ(child->scene(), extra);
    // The child belongs to the new scene too, but is reached through its parent and so is not
    // listed as a root.
    EXPECT_THAT(extra.GetRootObjects(), ElementsAre(root));
}

} // namespace
