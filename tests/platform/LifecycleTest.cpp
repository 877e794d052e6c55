/*
 * Pins down the order in which the engine calls scripts over an object's life. Recorder components
 * append lines such as 'A.Awake' to one shared trace, and the tests compare it after creating,
 * enabling or destroying objects and running frames. Outside a scene load, waking, enabling and
 * disabling happen in the call that causes them, whereas Start, scene loads and ordinary
 * destruction wait for a frame. Later tests cover messages, timed calls, quitting, engine modules
 * and what an engine reset restores.
 */
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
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

class Lifecycle : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The trace is shared by the recorders and outlives a test, so lines left by an earlier
        // test are dropped here.
        Recorder::Trace().clear();
    }
    // A reference to the shared list, so lines added by callbacks show here without fetching it
    // again.
    std::vector<std::string>& trace = Recorder::Trace();
};

TEST_F(Lifecycle, SceneLoadRunsEveryAwakeAndEnableBeforeAnyStart) {
    // The builder runs during the load and not when it is registered. Objects it makes wake after
    // it returns, which is why 'built' comes before A.Awake.
    SceneManager::AddToBuild("Room", [](Scene) {
        AddRecorder("A");
        AddRecorder("B");
        Recorder::Trace().push_back("built");
    });
    SceneManager::sceneLoaded().Add(
        [](Scene s, LoadSceneMode) { Recorder::Trace().push_back("loaded " + s.name()); });
    SceneManager::LoadScene("Room");
    EXPECT_TRUE(trace.empty()) << "a load happens at the start of the next frame";
    RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "loaded Room",
                                   "A.Start", "B.Start"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Room");
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Recorder* r = AddRecorder("A");
    r->traceUpdates = true;
    EXPECT_THAT(trace, ElementsAre("A.Awake", "A.OnEnable"));
    RunFrames(1);
    // Drawing runs a layout pass and a repaint pass.
    EXPECT_THAT(trace, ElementsAre("A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnGUI",
                                   "A.OnGUI"));
    trace.clear();
    // FixedUpdate first shows in this second frame, and comes before Update.
    RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnGUI", "A.OnGUI"));
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->SetActive(false);
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    // The object is active itself but its parent is not, so adding the component does not wake it.
    child->AddComponent<Recorder>();
    RunFrames(1);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());

    // Three switches with no frame between them: Awake comes once, OnEnable each time it turns on,
    // and Start once in the next frame.
    parent->SetActive(true);
    parent->SetActive(false);
    parent->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("Child.Awake", "Child.OnEnable", "Child.OnDisable", "Child.OnEnable",
                                   "Child.Start"));
}

TEST_F(Lifecycle, DisabledBehaviourWakesButStartsOnlyOnceEnabled) {
    SceneObject* o = SceneObject::Create("A");
    // With the object inactive the component can be disabled before it wakes; on an active object
    // OnEnable would already have run.
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->SetEnabled(false);
    o->SetActive(true);
    RunFrames(2);
    EXPECT_THAT(trace, ElementsAre("A.Awake"));
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(trace, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start"));
}

TEST_F(Lifecycle, DeferredDestroyKeepsObjectFoundUntilTheDestructionPoint) {
    Recorder* r = AddRecorder("Doomed");
    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&r->transform());
    // These references do not keep their targets alive: each tests false once its target is
    // destroyed.
    Ref<SceneObject> object(&r->sceneObject());
    Ref<SceneObject> childRef(child);
    Ref<Recorder> component(r);
    RunFrames(1);
    trace.clear();

    // Destruction waits for the frame, so until then the object is alive and found by name. Its
    // child and its component go with it.
    Destroy(object.Get());
    EXPECT_TRUE(object);
    EXPECT_EQ(SceneObject::Find("Doomed"), object.Get());
    EXPECT_TRUE(trace.empty());
    RunFrames(1);
    EXPECT_FALSE(object);
    EXPECT_TRUE(object == nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(component);
    EXPECT_EQ(SceneObject::Find("Doomed"), nullptr);
    EXPECT_THAT(trace, ElementsAre("Doomed.OnDisable", "Doomed.OnDestroy"));
}

// Overrides only the late callback.
class LateOnly : public ScriptBehaviour {
public:
    void LateUpdate() override { Recorder::Trace().push_back(name() + ".LateUpdate"); }
};

// Adds a frame callback to a class that had none, and on its second frame makes a recorder and
// destroys a behaviour that comes after it.
class Spawner : public LateOnly {
public:
    // A Ref and not a raw pointer, since the target is destroyed while this object lives on; Get
    // then gives null.
    Ref<Recorder> victim;
    int frames = 0;
    void Update() override {
        Recorder::Trace().push_back(name() + ".Update");
        if (++frames != 2) return;
        AddRecorder("New")->traceUpdates = true;
        if (Recorder* r = victim.Get()) DestroyImmediate(&r->sceneObject());
    }
};

TEST_F(Lifecycle, FrameCallbacksReachTheBehavioursThatOverrideThemInCreationOrder) {
    SceneObject::Create("Quiet")->AddComponent<ScriptBehaviour>();
    SceneObject::Create("Late")->AddComponent<LateOnly>();
    auto* spawner = SceneObject::Create("Spawner")->AddComponent<Spawner>();
    Recorder* toggled = AddRecorder("Toggled");
    toggled->traceUpdates = true;
    Recorder* victim = AddRecorder("Victim");
    victim->traceUpdates = true;
    spawner->victim = victim;
    RunFrames(1);
    trace.clear();
    toggled->SetEnabled(false);
    RunFrames(1);
    // New wakes inside Spawner's Update but gets no Start or Update until the next frame. Victim
    // has had its FixedUpdate, then is destroyed before its turn in Update and gets no further
    // frame callback. Toggled is disabled and left out.
    EXPECT_THAT(trace, ElementsAre("Toggled.OnDisable", "Victim.FixedUpdate", "Spawner.Update", "New.Awake",
                                   "New.OnEnable", "Victim.OnDisable", "Victim.OnDestroy", "Late.LateUpdate",
                                   "Spawner.LateUpdate"));
    trace.clear();
    toggled->SetEnabled(true);
    RunFrames(1);
    // Toggled keeps its place before New although it was re-enabled later. New starts after the
    // fixed updates, so it has none in this frame. Each of the two OnGUI passes runs through both
    // behaviours, giving Toggled, New, Toggled, New.
    EXPECT_THAT(trace, ElementsAre("Toggled.OnEnable", "Toggled.FixedUpdate", "New.Start", "Spawner.Update",
                                   "Toggled.Update", "New.Update", "Late.LateUpdate", "Spawner.LateUpdate",
                                   "Toggled.LateUpdate", "New.LateUpdate", "Toggled.OnGUI", "New.OnGUI",
                                   "Toggled.OnGUI", "New.OnGUI"));
}

TEST_F(Lifecycle, DestroyImmediateEndsTheObjectAtOnce) {
    Recorder* r = AddRecorder("Gone");
    Ref<Recorder> ref(r);
    DestroyImmediate(&r->sceneObject());
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneObject::Find("Gone"), nullptr);
    EXPECT_THAT(trace, ElementsAre("Gone.Awake", "Gone.OnEnable", "Gone.OnDisable", "Gone.OnDestroy"));
    // A further frame adds nothing, so the destroy callbacks are not repeated.
    RunFrames(1);
    EXPECT_EQ(trace.size(), 4u);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    Recorder* r = AddRecorder("Host");
    SceneObject& host = r->sceneObject();
    Destroy(r);
    EXPECT_EQ(host.GetComponent<Recorder>(), r);
    RunFrames(1);
    EXPECT_EQ(host.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(host.IsAlive());
    // A Transform cannot be removed from its object; the request is refused with an error.
    Destroy(&host.transform());
    EXPECT_TRUE(log.Contains(LogType::Error, "Cannot destroy the Transform component"));
}

TEST_F(Lifecycle, LookUpsFollowCreationOrderAndActivity) {
    auto* a = AddRecorder("Same");
    auto* b = AddRecorder("Same");
    auto* hidden = AddRecorder("Hidden");
    hidden->sceneObject().SetActive(false);
    b->sceneObject().SetTag("Player");

    EXPECT_EQ(SceneObject::Find("Same"), &a->sceneObject());
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Player"), &b->sceneObject());
    EXPECT_THAT(FindObjectsOfType<Recorder>(), ElementsAre(a, b));
    EXPECT_THAT(FindObjectsOfType<Recorder>(true), ElementsAre(a, b, hidden));

    SceneObject* child = SceneObject::Create("Child");
    child->transform().SetParent(&a->transform());
    auto* inChild = child->AddComponent<Recorder>();
    // Searches in parents and in children begin with the object itself.
    EXPECT_EQ(child->GetComponentInParent<Recorder>(), inChild);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), a);
    EXPECT_THAT(a->GetComponentsInChildren<Recorder>(), ElementsAre(a, inChild));
    child->SetActive(false);
    EXPECT_THAT(a->GetComponentsInChildren<Recorder>(), ElementsAre(a));
    EXPECT_THAT(a->GetComponentsInChildren<Recorder>(true), ElementsAre(a, inChild));
}

TEST_F(Lifecycle, MessagesReachHandlersAndNoReceiverIsNotAnError) {
    auto* parent = AddRecorder("P");
    SceneObject* child = SceneObject::Create("C");
    child->transform().SetParent(&parent->transform());
    child->AddComponent<Recorder>();
    trace.clear();

    EXPECT_TRUE(parent->sceneObject().SendMessage("Ping", 7));
    // A broadcast goes from the object down, so P comes before C; the upward message starts at the
    // child, so C comes before P.
    EXPECT_TRUE(parent->sceneObject().BroadcastMessage("Ping"));
    EXPECT_TRUE(child->SendMessageUpwards("Ping"));
    EXPECT_FALSE(parent->sceneObject().SendMessage("Nobody"));
    EXPECT_THAT(trace, ElementsAre("P.Ping(7)", "P.Ping", "C.Ping", "C.Ping", "P.Ping"));
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(Lifecycle, InvokeUsesScaledTimeAndCanBeCancelled) {
    auto* r = AddRecorder("I");
    RunFrames(1, 0.1f);
    trace.clear();
    // Due after 0.25 s: two frames of 0.1 s make 0.2, the frozen frames add nothing, and one more
    // frame makes 0.3, so the call comes then.
    r->Invoke("Ping", 0.25f);
    r->Invoke("Other", 0.1f);
    r->CancelInvoke("Other");
    EXPECT_TRUE(r->IsInvoking("Ping"));
    EXPECT_FALSE(r->IsInvoking("Other"));
    RunFrames(2, 0.1f);
    EXPECT_TRUE(trace.empty());
    Time::SetTimeScale(0.0f);
    RunFrames(5, 0.1f);
    EXPECT_TRUE(trace.empty()) << "delayed calls wait while time is frozen";
    Time::SetTimeScale(1.0f);
    RunFrames(1, 0.1f);
    EXPECT_THAT(trace, ElementsAre("I.Ping"));
    EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(Lifecycle, ApplicationNotificationsReachStartedBehaviours) {
    struct Listener : ScriptBehaviour {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* l = SceneObject::Create("L")->AddComponent<Listener>();
    // Gives the listener a frame to start in, as the notifications go to started behaviours.
    RunFrames(1);
    Engine& e = Engine::Instance();
    e.SetApplicationFocus(false);
    e.SetApplicationPause(true);
    e.SetApplicationPause(false);
    e.Quit();
    // The second call has no effect: 'quit' is recorded once.
    e.Quit();
    EXPECT_THAT(l->seen, ElementsAre("blur", "pause", "resume", "quit"));
}

} // namespace

namespace {

using namespace Ostra;

class QuitTest : public KelTest::EngineTest {};

TEST_F(QuitTest, QuitRequestedByTheGameEndsTheFrameWithQuitCallbacksAndSavesChangedPreferences) {
    struct Listener : ScriptBehaviour {
        int quits = 0;
        void Update() override { Application::Quit(); }
        void OnApplicationQuit() override { ++quits; }
    };
    auto* l = SceneObject::Create("L")->AddComponent<Listener>();
    Prefs::SetInt("level", 3);
    // Update asks to quit in the first frame; the second frame must not run the quit callback
    // again.
    RunFrames(2);
    EXPECT_EQ(l->quits, 1);
    EXPECT_TRUE(Engine::Instance().hasQuit());
    EXPECT_FALSE(Prefs::hasUnsavedChanges());
    // Reading after a reload shows that the value was saved on quitting and did not just sit in
    // memory.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("level"), 3);
}

} // namespace

namespace {

struct LateModule : Ostra::EngineModule {
    int frames = 0;
    void EndFrame() override { ++frames; }
};

struct FirstModule : Ostra::EngineModule {
    // Module makes the module if there is none yet, so here the set of modules grows while the
    // engine is going through it. FindModule only looks and can give null.
    void AfterUpdate() override { Ostra::Engine::Instance().Module<LateModule>(); }
};

TEST(EngineModules, AModuleMadeWhileModulesRunJoinsTheSameFrame) {
    // This is a plain test with no engine fixture, so it resets the engine itself before and
    // after.
    Ostra::Engine::Reset();
    Ostra::Engine& engine = Ostra::Engine::Instance();
    engine.Module<FirstModule>();
    engine.RunFrame(0.02f);
    ASSERT_NE(engine.FindModule<LateModule>(), nullptr);
    // The new module is already there when EndFrame comes in the same frame, so it has counted 1.
    EXPECT_EQ(engine.FindModule<LateModule>()->frames, 1);
    Ostra::Engine::Reset();
    EXPECT_EQ(Ostra::Engine::Instance().FindModule<LateModule>(), nullptr) << "a reset gives fresh modules";
}

TEST(EngineReset, BringsBackTheEngineDefaultsOutsideTheWorld) {
    Ostra::Engine::Reset();
    const std::filesystem::path root = Ostra::Resources::root();
    // The first number after a reset. The later draw moves the generator on, so getting the same
    // number again at the end shows that a reset restarts the sequence.
    const int firstRandom = Ostra::Random::Range(0, 1000000);
    Ostra::Resources::SetRoot("elsewhere");
    Ostra::Debug::SetEcho(true);
    Ostra::Random::Range(0, 1000000);
    Ostra::Engine::Reset();
    EXPECT_EQ(Ostra::Resources::root(), root);
    EXPECT_EQ(root, "resources");
    EXPECT_FALSE(Ostra::Debug::echo());
    EXPECT_EQ(Ostra::Random::Range(0, 1000000), firstRandom);
}

} // namespace
