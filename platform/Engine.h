#pragma once

#include "platform/Component.h"
#include "platform/MulticastEvent.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ostra {

class Object;
class SceneObject;
class Component;
class ScriptBehaviour;
class Template;
class Transform;
enum class TransformChange;

namespace Detail {
Component* FindComponent(bool includeInactive, bool (*match)(Component*));
void CollectComponents(bool includeInactive, bool (*match)(Component*), std::vector<Component*>& out);
} // namespace Detail

// A facility of the engine (physics, input, drawing, audio...) with its own world state. It
// lives inside the engine, so a reset gives it a fresh world, and it hooks into the frame.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void FixedStep() {}   // after the fixed callbacks of a physics step
    virtual void BeginFrame() {}  // input becomes this frame's snapshot
    virtual void AfterUpdate() {} // after the frame callbacks and routines
    virtual void AfterLateUpdate() {}
    virtual void EndFrame() {} // after the end-of-frame routines, before destruction
    virtual void ObjectDestroyed(SceneObject& /*object*/) {}
    virtual void ComponentDestroyed(Component& /*component*/) {}
    // Every change of a transform, as it happens, for a module that set watchesTransforms in its
    // constructor. A change holds for the transform's whole subtree.
    virtual void TransformChanged(Transform& /*transform*/, TransformChange /*change*/) {}

protected:
    bool watchesTransforms = false;

private:
    friend class Engine;
};

// The world: objects, scenes, clocks, routines and modules. Nothing runs unless RunFrame is called.
class Engine {
public:
    static Engine& Instance();
    // Destroys the world (running disable and destroy callbacks) and starts a fresh one. The
    // engine's state kept outside the world goes back to its defaults too: random numbers,
    // preferences, the application's settings but its data folder, the log echo. Object ids and
    // the transform change stamp go on counting, so nothing of the old world passes for the new.
    static void Reset();

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    void RunFrame(float deltaTime);
    void RunFrames(int count, float deltaTime);

    // Each module class has a slot of its own, so that finding a module costs an index, not a
    // search: modules are asked for on every query and step.
    template <class M> M& Module() {
        const std::size_t slot = ModuleSlot<M>();
        if (slot < modules.size() && modules[slot]) return static_cast<M&>(*modules[slot]);
        auto module = std::make_unique<M>();
        M& ref = *module;
        moduleOrder.push_back(module.get());
        if (module->watchesTransforms) transformWatchers.push_back(module.get());
        // Filled after the constructor ran, which may have made other modules.
        if (modules.size() <= slot) modules.resize(slot + 1);
        modules[slot] = std::move(module);
        return ref;
    }
    template <class M> M* FindModule() const {
        const std::size_t slot = ModuleSlot<M>();
        return slot < modules.size() ? static_cast<M*>(modules[slot].get()) : nullptr;
    }

    // One pass of OnGUI callbacks; the drawing module runs one per event of the frame.
    void RunGUIPass();

    void SetApplicationFocus(bool hasFocus);
    void SetApplicationPause(bool paused);
    // Runs the quit callbacks once and saves the preference store.
    void Quit();
    bool hasQuit() const { return quitDone; }

    // Frames an asynchronous load takes to reach 0.9.
    int asyncLoadFrames = 1;

private:
    friend class Time;
    friend class SceneManager;
    friend class Scene;
    friend class SceneObject;
    friend class Component;
    friend class Behaviour;
    friend class ScriptBehaviour;
    friend class Transform;
    friend class Template;
    friend class Resources;
    friend struct LayerMask;
    friend class RoutineAccess;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(SceneObject*);
    friend Component* Detail::FindComponent(bool, bool (*)(Component*));
    friend void Detail::CollectComponents(bool, bool (*)(Component*), std::vector<Component*>&);

    struct SceneRecord {
        int handle = 0;
        std::string name;
        int buildIndex = -1;
        bool loaded = false;
        bool persistent = false;
    };
    struct BuildEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingLoad {
        int buildIndex;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation; // none for a plain load
    };
    struct PendingUnload {
        int sceneHandle;
        std::shared_ptr<AsyncOperation> operation;
    };
    struct Invocation {
        ScriptBehaviour* target;
        std::string method;
        double dueTime;
    };
    struct AssetEntry {
        std::string path;
        std::shared_ptr<Object> asset;
        bool fromFile;
    };

    // The engine in use, without making one: none while it is being taken down.
    static Engine* Current();
    static std::size_t NewModuleSlot();
    template <class M> static std::size_t ModuleSlot() {
        static const std::size_t slot = NewModuleSlot();
        return slot;
    }
    void TransformChanged(Transform& transform, TransformChange change) {
        for (EngineModule* m : transformWatchers)
            m->TransformChanged(transform, change);
    }

    // Objects and lifecycle.
    SceneObject* NewObject(std::string name, int sceneHandle);
    void Register(ScriptBehaviour& behaviour);
    void SyncActivation(SceneObject& root);
    void SyncBehaviour(ScriptBehaviour& behaviour, bool objectActive);
    void BeginDeferredActivation() { ++deferActivation; }
    void EndDeferredActivation();
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RunDestructionPoint();
    void CollectGarbage();
    void DestroyEverything();
    SceneRecord* FindScene(int handle);
    int CurrentSceneHandle();
    int PersistentSceneHandle();

    // Frame steps.
    void ProcessSceneOperations();
    void RunFixedSteps();
    void RunStarts();
    void RunTimedRoutines();
    void RunInvocations();
    void RunEndOfFrame();
    template <class F> void ForEachActiveBehaviour(F&& f);
    // Calls the callback on every started, enabled behaviour that overrides it, in creation order.
    template <class F> void ForEachActiveBehaviour(FrameCallback callback, F&& f);
    template <class F> void ForEachModule(F&& f);

    // Routines.
    using RoutineQueue = std::vector<std::shared_ptr<RoutineState>>;
    RoutineQueue TakeRoutines(RoutineQueue& waiting);
    void KeepBuffer(RoutineQueue&& used);
    // Resumes the routines waiting in the queue, in order; those that wait again join it anew.
    void ResumeAll(RoutineQueue& waiting);
    void Resume(const std::shared_ptr<RoutineState>& state);
    void Finish(const std::shared_ptr<RoutineState>& state);
    void Suspend(RoutineState& state, WaitKind kind, double wakeTime);
    void StopRoutineState(const std::shared_ptr<RoutineState>& state);
    std::shared_ptr<RoutineState> Share(RoutineState& state);
    static void Release(RoutineState& state);

    // Scenes.
    int OpenScene(const std::string& name, int buildIndex, bool persistent);
    void LoadNow(int buildIndex, LoadSceneMode mode);
    void UnloadNow(int sceneHandle);

    std::vector<std::unique_ptr<SceneObject>> objects; // creation order; empty slots are compacted
    std::vector<ScriptBehaviour*> behaviours;          // creation order; empty slots are compacted
    // Per frame callback, the behaviours that may override it, in creation order: each new one
    // until its class is seen to leave the callback alone; destroyed ones until compaction.
    std::array<std::vector<ScriptBehaviour*>, frameCallbackCount> callers;
    std::array<bool, frameCallbackCount> callersLeft{}; // a caller was seen to leave it alone
    std::vector<ScriptBehaviour*> pendingStarts;
    std::vector<ScriptBehaviour*> deferredBehaviours; // first activation waits for a build to end
    std::vector<Object*> pendingDestroy;
    std::vector<std::unique_ptr<Object>> graveyard; // destroyed objects whose memory is freed later
    std::vector<std::shared_ptr<RoutineState>> frameRoutines;
    std::vector<std::shared_ptr<RoutineState>> endOfFrameRoutines;
    std::vector<std::shared_ptr<RoutineState>> fixedRoutines;
    std::vector<std::shared_ptr<RoutineState>> spareQueue; // an empty block kept for the next pass
    std::vector<Invocation> invocations;
    std::vector<SceneRecord> scenes;
    std::vector<BuildEntry> buildList;
    std::vector<PendingLoad> pendingLoads;
    std::vector<PendingUnload> pendingUnloads;
    std::vector<AssetEntry> assets;
    std::filesystem::path resourcesRoot = "resources"; // kept by the world, so a reset restores it
    std::string layerNames[32];
    std::vector<std::unique_ptr<EngineModule>> modules; // by slot
    std::vector<EngineModule*> moduleOrder;
    std::vector<EngineModule*> transformWatchers;

    MulticastEvent<void(Scene, LoadSceneMode)> sceneLoadedEvent;
    MulticastEvent<void(Scene)> sceneUnloadedEvent;
    MulticastEvent<void(Scene, Scene)> activeSceneChangedEvent;

    int nextSceneHandle = 0;
    int activeScene = 0;
    int buildingScene = 0;
    int deferActivation = 0;
    int iterating = 0;
    bool needsCompaction = false;

    double scaledTime = 0.0;
    double unscaledTimeTotal = 0.0;
    double fixedTimeTotal = 0.0;
    double realtimeOffset = 0.0;
    double fixedAccumulator = 0.0;
    float frameDelta = 0.0f;
    float frameUnscaledDelta = 0.0f;
    float fixedDelta = 0.02f;
    float scale = 1.0f;
    int frames = 0;
    bool inFixedStep = false;
    bool quitDone = false;
};

} // namespace Ostra
