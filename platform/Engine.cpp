/*
 * Runs the world one frame at a time: RunFrame advances the clocks, then takes scenes, fixed
 * steps, starts, updates, routines, drawing and destruction in a fixed order. Destruction has two
 * stages: objects and components are marked dead and moved to a graveyard, then CollectGarbage
 * compacts the lists and frees the memory once no behaviour pass is running. Between the stages
 * raw pointers in the queues can still be read, which is why the loops test IsAlive. Routines move
 * through wait queues: Suspend files them, a frame step takes the queue, and Resume runs each to
 * its next wait or its end.
 */
#include "platform/Engine.h"

#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/FrameDriver.h"
#include "platform/GUI.h"
#include "platform/GraphicsSettings.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <iterator>
#include <utility>

namespace Ostra {

namespace {

std::unique_ptr<Engine>& CurrentEngine() {
    static std::unique_ptr<Engine> engine;
    return engine;
}

// The physics clock never catches up more than this much scaled time in one frame.
constexpr double maximumDeltaTime = 1.0 / 3.0;
// Slack added to a clock before it is compared with a due time, so that rounding does not delay a
// step by a frame: an accumulator of 0.01999995 still runs a step of 0.02.
constexpr double timeEpsilon = 1e-7;

// Depth first, parents before children: a root A with children B and C, where B has a child D,
// gives A, B, D, C. DestroyObjectNow relies on this when it walks the list backwards to retire
// children before their parents.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectSubtree(t.GetChild(i)->sceneObject(), out);
}

// The result is a copy, so a callback may add or destroy components while the caller walks it.
// Destroyed ones go to the graveyard rather than being freed at once, so their pointers can still
// be tested.
std::vector<ScriptBehaviour*> ScriptsOf(const SceneObject& object) {
    std::vector<ScriptBehaviour*> result;
    for (const auto& c : object.components())
        if (c->IsAlive())
            if (auto* b = dynamic_cast<ScriptBehaviour*>(c.get())) result.push_back(b);
    return result;
}

} // namespace

// By index: a module may make another module on first use while the list is being walked.
template <class F> void Engine::ForEachModule(F&& f) {
    for (std::size_t i = 0; i < moduleOrder.size(); ++i)
        f(*moduleOrder[i]);
}

// The pointer is set only after the constructor returns, so code run by the constructor must not
// call this, or it would start building another engine.
Engine& Engine::Instance() {
    auto& engine = CurrentEngine();
    if (!engine) engine = std::make_unique<Engine>();
    return *engine;
}

// Null before first use and while ~Engine runs under reset(), because unique_ptr clears its
// pointer before deleting.
Engine* Engine::Current() {
    return CurrentEngine().get();
}

// Slot numbers are counted for the whole process and never reused, so a module class keeps its
// slot across Reset while each new engine starts with an empty table.
std::size_t Engine::NewModuleSlot() {
    static std::atomic<std::size_t> next = 0;
    return next++;
}

void Engine::Reset() {
    auto& engine = CurrentEngine();
    // Done while the pointer still holds the engine, so disable and destroy callbacks that call
    // Instance reach this world. Inside engine.reset() the pointer is already null, and Instance
    // would make a new engine.
    if (engine) engine->DestroyEverything();
    engine.reset();
    Random::Reset();
    Prefs::ResetState();
    Application::ResetState();
    GraphicsSettings::ResetState();
    Debug::SetEcho(false);
    engine = std::make_unique<Engine>();
}

Engine::Engine() {
    static const char* const defaults[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    for (int i = 0; i < 6; ++i)
        layerNames[i] = defaults[i];
    activeScene = OpenScene("Untitled", -1, false);
}

Engine::~Engine() {
    DestroyEverything();
}

// ---------------------------------------------------------------------------------------------
// Objects and lifecycle

SceneObject* Engine::NewObject(std::string name, int sceneHandle) {
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    raw->sceneHandle = sceneHandle;
    // engineIndex is the object's slot in objects. DestroyObjectNow uses it to take ownership
    // without a search, so whatever reorders the list must renumber it, as CollectGarbage does.
    raw->engineIndex = static_cast<int>(objects.size());
    objects.push_back(std::move(object));
    // Tree walks call transform() without a null test, so an object gets its Transform before it
    // is handed out.
    raw->transformComponent = static_cast<Transform*>(raw->Attach(std::make_unique<Transform>()));
    return raw;
}

void Engine::Register(ScriptBehaviour& behaviour) {
    // The slot in behaviours. Destruction sets it to -1, which CollectGarbage takes as the sign to
    // drop the behaviour from the callers lists.
    behaviour.engineIndex = static_cast<int>(behaviours.size());
    behaviours.push_back(&behaviour);
    for (auto& list : callers)
        list.push_back(&behaviour);
}

void Engine::SyncActivation(SceneObject& root) {
    std::vector<SceneObject*> subtree;
    // Gathered before any callback runs, so objects that a callback adds are not visited here. The
    // active state is read again for each behaviour, since the callback before it may have changed
    // it.
    CollectSubtree(root, subtree);
    for (SceneObject* o : subtree) {
        if (!o->IsAlive()) continue;
        for (ScriptBehaviour* b : ScriptsOf(*o))
            SyncBehaviour(*b, o->activeInHierarchy());
    }
}

// Brings a behaviour in line with its object: Awake once, at the first activation of the object
// even if the behaviour is disabled, then OnEnable or OnDisable only when the wanted state differs
// from enableNotified, the state last reported. Each flag is set before its callback, so a nested
// call from inside the callback does not repeat it.
void Engine::SyncBehaviour(ScriptBehaviour& b, bool objectActive) {
    if (!b.IsAlive() || b.owner->dying) return;
    // While a scene or template is being built, first activation waits until it is complete.
    if (deferActivation > 0 && !b.awoken) {
        // The flag keeps a behaviour that is synced several times during a build from being queued
        // twice.
        if (!b.activationDeferred) {
            b.activationDeferred = true;
            deferredBehaviours.push_back(&b);
        }
        return;
    }
    if (objectActive && !b.awoken) {
        b.awoken = true;
        b.Awake();
        if (!b.IsAlive() || b.owner->dying) return;
        // Awake may have switched its own object off, so the state passed in can be out of date.
        objectActive = b.owner->activeInHierarchy();
    }
    const bool wanted = objectActive && b.enabled();
    if (wanted && !b.enableNotified) {
        b.enableNotified = true;
        // Start is only queued here and runs in RunStarts, after OnEnable. If the behaviour is
        // disabled before then, RunStarts clears startQueued and the next enable queues it again.
        if (!b.hasStarted && !b.startQueued) {
            b.startQueued = true;
            pendingStarts.push_back(&b);
        }
        b.OnEnable();
    } else if (!wanted && b.enableNotified) {
        b.enableNotified = false;
        b.OnDisable();
    }
    // Tests objectActive, not wanted: disabling only the behaviour leaves its routines running,
    // while an inactive object stops them.
    if (!objectActive && b.IsAlive()) b.StopAllRoutines();
}

void Engine::EndDeferredActivation() {
    // Builds may nest; only the outermost end activates what was queued.
    if (--deferActivation > 0) return;
    // Moved out first, because an Awake below may begin another build that fills the queue again.
    auto waiting = std::move(deferredBehaviours);
    deferredBehaviours.clear();
    for (ScriptBehaviour* b : waiting) {
        if (!b->IsAlive()) continue;
        b->activationDeferred = false;
        SyncBehaviour(*b, b->sceneObject().activeInHierarchy());
    }
}

// Works in whole passes over the subtree: every OnDisable, then every OnDestroy, then the modules,
// and only then are objects marked dead. A callback can therefore still reach the other objects of
// the subtree.
void Engine::DestroyObjectNow(SceneObject& object) {
    if (!object.IsAlive() || object.dying) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // While dying is set, SyncBehaviour and a nested DestroyObjectNow return at once, so callbacks
    // cannot re-enable or destroy these objects a second time.
    for (SceneObject* o : subtree)
        o->dying = true;
    for (SceneObject* o : subtree) {
        for (ScriptBehaviour* b : ScriptsOf(*o)) {
            if (b->enableNotified) {
                b->enableNotified = false;
                b->OnDisable();
            }
        }
    }
    for (SceneObject* o : subtree) {
        for (ScriptBehaviour* b : ScriptsOf(*o)) {
            // A behaviour that never had Awake gets no OnDestroy either.
            if (b->awoken) b->OnDestroy();
            b->StopAllRoutines();
        }
    }
    for (SceneObject* o : subtree) {
        ForEachModule([&](EngineModule& m) { m.ObjectDestroyed(*o); });
        for (const auto& c : o->components())
            ForEachModule([&](EngineModule& m) { m.ComponentDestroyed(*c); });
    }
    // Only the root is unlinked from its parent; links inside the subtree stay as they are.
    if (Transform* parent = object.transform().parent()) parent->RemoveChild(&object.transform());
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        SceneObject* o = *it;
        if (!o->IsAlive()) continue;
        for (const auto& c : o->components()) {
            if (auto* b = dynamic_cast<ScriptBehaviour*>(c.get()); b && b->engineIndex >= 0) {
                behaviours[b->engineIndex] = nullptr;
                b->engineIndex = -1;
            }
            c->MarkDead();
        }
        o->MarkDead();
        // Moving the pointer out leaves an empty slot, so the indices of the other objects stay
        // right until CollectGarbage renumbers them.
        graveyard.push_back(std::move(objects[static_cast<std::size_t>(o->engineIndex)]));
    }
    needsCompaction = true;
}

void Engine::DestroyComponentNow(Component& component) {
    if (!component.IsAlive()) return;
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Debug::LogError("Cannot destroy the Transform component of '" + component.name() +
                            "'; destroy the scene object instead.",
                        &component);
        return;
    }
    SceneObject& owner = *component.owner;
    ++SceneObject::componentChanges;
    if (auto* b = dynamic_cast<ScriptBehaviour*>(&component)) {
        --owner.scriptCount;
        ++SceneObject::scriptChanges;
        if (b->enableNotified) {
            b->enableNotified = false;
            b->OnDisable();
        }
        if (b->awoken) b->OnDestroy();
        b->StopAllRoutines();
        if (b->engineIndex >= 0) {
            behaviours[b->engineIndex] = nullptr;
            b->engineIndex = -1;
        }
    }
    ForEachModule([&](EngineModule& m) { m.ComponentDestroyed(component); });
    component.MarkDead();
    auto& list = owner.componentList;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            // The graveyard takes ownership, so the caller's reference and any queued pointers
            // remain readable until CollectGarbage. The erase ends the search, as it invalidates
            // the iterator.
            graveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
    needsCompaction = true;
}

void Engine::RunDestructionPoint() {
    // Destroy callbacks may queue more objects, so batches are taken until none is left. Each
    // batch is moved out first, since growing the vector during the walk would invalidate its
    // iterators.
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        for (Object* o : batch) {
            // Skips what an earlier entry already destroyed, such as a child queued after its
            // parent.
            if (!o->IsAlive()) continue;
            if (auto* so = dynamic_cast<SceneObject*>(o)) {
                so->destroyPending = false;
                DestroyObjectNow(*so);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyComponentNow(*c);
            } else {
                o->MarkDead();
            }
        }
    }
}

void Engine::CollectGarbage() {
    // A running pass walks its list by index up to a count taken at its start; compacting now
    // would shift entries under it.
    if (iterating > 0 || !needsCompaction) return;
    // These lists hold raw pointers and are purged by reading the dead objects, so this must come
    // before graveyard.clear().
    std::erase_if(pendingStarts, [](ScriptBehaviour* b) { return !b->IsAlive(); });
    std::erase_if(deferredBehaviours, [](ScriptBehaviour* b) { return !b->IsAlive(); });
    std::erase_if(invocations, [](const Invocation& i) { return !i.target->IsAlive(); });
    // Erasing keeps creation order but shifts slots: with slot 1 of four empty, old slots 2 and 3
    // become 1 and 2, hence the renumbering.
    std::erase_if(objects, [](const auto& o) { return !o; });
    for (std::size_t i = 0; i < objects.size(); ++i)
        objects[i]->engineIndex = static_cast<int>(i);
    std::erase(behaviours, nullptr);
    for (std::size_t i = 0; i < behaviours.size(); ++i)
        behaviours[i]->engineIndex = static_cast<int>(i);
    // Before the graveyard frees them.
    for (auto& list : callers)
        std::erase_if(list, [](const ScriptBehaviour* b) { return b->engineIndex < 0; });
    graveyard.clear();
    needsCompaction = false;
}

void Engine::DestroyEverything() {
    std::vector<SceneObject*> roots;
    // Roots are enough, as DestroyObjectNow takes the whole subtree.
    for (const auto& o : objects)
        if (o && o->IsAlive() && o->transform().parent() == nullptr) roots.push_back(o.get());
    for (SceneObject* r : roots)
        DestroyObjectNow(*r);
    frameRoutines.clear();
    endOfFrameRoutines.clear();
    fixedRoutines.clear();
    invocations.clear();
    pendingStarts.clear();
    deferredBehaviours.clear();
    pendingDestroy.clear();
    // Both values are forced because CollectGarbage returns early while iterating is above zero or
    // nothing is marked for compaction.
    iterating = 0;
    needsCompaction = true;
    CollectGarbage();
    objects.clear();
    for (auto& list : callers)
        list.clear();
    assets.clear();
    // The lists of raw pointers go before the modules they point to.
    moduleOrder.clear();
    transformWatchers.clear();
    modules.clear();
}

// The result points into the scenes vector, so it must not be kept across a change to that vector.
// An unknown handle gives null.
Engine::SceneRecord* Engine::FindScene(int handle) {
    for (auto& s : scenes)
        if (s.handle == handle) return &s;
    return nullptr;
}

int Engine::CurrentSceneHandle() {
    // Zero means that no scene is being built; during a build the scene under construction takes
    // precedence over the active one.
    return buildingScene != 0 ? buildingScene : activeScene;
}

int Engine::PersistentSceneHandle() {
    for (const auto& s : scenes)
        if (s.persistent && s.loaded) return s.handle;
    return OpenScene(SceneManager::persistentSceneName, -1, true);
}

namespace Detail {

// Returns the first match in creation order of the objects. match must only test: adding an object
// from it could reallocate the list during the loop.
Component* FindComponent(bool includeInactive, bool (*match)(Component*)) {
    for (const auto& o : Engine::Instance().objects) {
        if (!o || !o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (c->IsAlive() && match(c.get())) return c.get();
    }
    return nullptr;
}

void CollectComponents(bool includeInactive, bool (*match)(Component*), std::vector<Component*>& out) {
    for (const auto& o : Engine::Instance().objects) {
        if (!o || !o->IsAlive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (c->IsAlive() && match(c.get())) out.push_back(c.get());
    }
}

} // namespace Detail

// ---------------------------------------------------------------------------------------------
// The frame

template <class F> void Engine::ForEachActiveBehaviour(F&& f) {
    ++iterating;
    // The count is fixed here, so behaviours added by a callback wait for the next pass. Access is
    // by index because such an addition may reallocate the vector, and destroyed behaviours show
    // up as null slots.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        ScriptBehaviour* b = behaviours[i];
        if (b != nullptr && b->hasStarted && b->enableNotified) f(*b);
    }
    --iterating;
}

template <class F> void Engine::ForEachActiveBehaviour(FrameCallback callback, F&& f) {
    const auto slot = static_cast<std::size_t>(callback);
    // A callback with the value 2 uses callers[2] and the mask 4 in leftAlone.
    const unsigned bit = 1u << slot;
    std::vector<ScriptBehaviour*>& list = callers[slot];
    // Pruned only when no pass is running, since a nested pass would otherwise shift the entries
    // that the outer one is indexing.
    if (callersLeft[slot] && iterating == 0) {
        std::erase_if(list, [bit](const ScriptBehaviour* b) { return (b->leftAlone & bit) != 0; });
        callersLeft[slot] = false;
    }
    ++iterating;
    // Behaviours added meanwhile wait for the next pass; destroyed ones are no longer enabled.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        ScriptBehaviour* b = list[i];
        if (b->hasStarted && b->enableNotified && (b->leftAlone & bit) == 0) f(*b);
    }
    --iterating;
}

namespace {
// The driver's step of the frame being run, while RunFrame(deltaTime, scenesReady) runs it.
const std::function<void()>* scenesReadyStep = nullptr;
} // namespace

void RunFrame(float deltaTime, const std::function<void()>& scenesReady) {
    // Kept by address, which suffices because the step is used only during this call. The previous
    // value is put back afterwards, so nested frames do not disturb each other.
    const std::function<void()>* outer = std::exchange(scenesReadyStep, &scenesReady);
    Engine::Instance().RunFrame(deltaTime);
    scenesReadyStep = outer;
}

void Engine::RunFrame(float deltaTime) {
    // Written as a negated comparison so that NaN, which fails every comparison, becomes zero
    // along with negative values.
    if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
    ++frames;
    frameUnscaledDelta = deltaTime;
    frameDelta = deltaTime * scale;
    // The first frame runs at time zero: with a delta of 0.1 and a scale of 1, scaledTime is 0 in
    // frame 1 and 0.1 in frame 2.
    if (frames > 1) {
        scaledTime += frameDelta;
        unscaledTimeTotal += deltaTime;
    }

    Debug::DeliverQueued();
    ProcessSceneOperations();
    // Taken off first: a frame run from inside the step is a frame of its own.
    if (const std::function<void()>* step = std::exchange(scenesReadyStep, nullptr); step && *step) (*step)();
    // Runs before RunStarts, and only started behaviours get callbacks, so one activated by a
    // scene load this frame gets Update now but FixedUpdate no earlier than the next frame.
    RunFixedSteps();
    ForEachModule([&](EngineModule& m) { m.BeginFrame(); });
    RunStarts();
    ForEachActiveBehaviour(FrameCallback::Update, [](ScriptBehaviour& b) { b.Update(); });
    RunTimedRoutines();
    RunInvocations();
    ForEachModule([&](EngineModule& m) { m.AfterUpdate(); });
    ForEachActiveBehaviour(FrameCallback::LateUpdate, [](ScriptBehaviour& b) { b.LateUpdate(); });
    ForEachModule([&](EngineModule& m) { m.AfterLateUpdate(); });
    Module<GUIModule>().RunPasses();
    RunEndOfFrame();
    ForEachModule([&](EngineModule& m) { m.EndFrame(); });
    // Objects queued for destruction during the frame stay alive up to this point; their memory is
    // freed just after.
    RunDestructionPoint();
    CollectGarbage();
    if (Application::quitRequested()) Quit();
}

void Engine::RunFrames(int count, float deltaTime) {
    for (int i = 0; i < count; ++i)
        RunFrame(deltaTime);
}

void Engine::RunGUIPass() {
    ForEachActiveBehaviour(FrameCallback::OnGUI, [](ScriptBehaviour& b) { b.OnGUI(); });
}

void Engine::RunFixedSteps() {
    // The cap bounds the work after a long frame: a scaled delta of 1 second adds 0.333, which
    // from an empty accumulator gives 16 steps of 0.02 and leaves about 0.013. A fixedDelta of
    // zero would never drain the accumulator, so the loop excludes it.
    fixedAccumulator += std::min(static_cast<double>(frameDelta), maximumDeltaTime);
    while (fixedDelta > 0.0f && fixedAccumulator + timeEpsilon >= fixedDelta) {
        fixedAccumulator -= fixedDelta;
        fixedTimeTotal += fixedDelta;
        inFixedStep = true;
        ForEachActiveBehaviour(FrameCallback::FixedUpdate, [](ScriptBehaviour& b) { b.FixedUpdate(); });
        ForEachModule([&](EngineModule& m) { m.FixedStep(); });
        ResumeAll(fixedRoutines);
        inFixedStep = false;
    }
    // The slack in the loop test can run a step slightly early and leave a tiny negative
    // remainder.
    if (fixedAccumulator < 0.0) fixedAccumulator = 0.0;
}

void Engine::RunStarts() {
    // Repeats until nothing is queued, so a behaviour that another's Start creates or enables is
    // started in the same frame, before Update.
    while (!pendingStarts.empty()) {
        auto batch = std::move(pendingStarts);
        pendingStarts.clear();
        for (ScriptBehaviour* b : batch) {
            if (!b->IsAlive()) continue;
            // Cleared before the test below, so that a behaviour disabled in the meantime can be
            // queued again by SyncBehaviour.
            b->startQueued = false;
            if (b->hasStarted || !b->enableNotified) continue;
            b->hasStarted = true;
            b->Start();
        }
    }
}

void Engine::RunTimedRoutines() {
    RoutineQueue queue = TakeRoutines(frameRoutines);
    const double realtime = unscaledTimeTotal + realtimeOffset;
    std::size_t kept = 0;
    for (auto& s : queue) {
        if (s->stopped || s->done) {
            s.reset();
            continue;
        }
        // A routine never resumes in the frame in which it suspended, so even a wait of zero
        // seconds takes one frame.
        bool due = s->suspendFrame < frames;
        if (s->wait == WaitKind::Seconds) due = due && scaledTime + timeEpsilon >= s->wakeTime;
        if (s->wait == WaitKind::RealSeconds) due = due && realtime + timeEpsilon >= s->wakeTime;
        if (!due) {
            // Closes the gaps in place and keeps the order: with A waiting, B due and C waiting, A
            // stays at 0, C moves to 1 and the queue shrinks to 2. Where nothing was dropped yet,
            // the pointer is moved onto itself, which shared_ptr leaves unchanged.
            queue[kept++] = std::move(s);
            continue;
        }
        Resume(s);
        s.reset();
    }
    queue.resize(kept);
    // Those still waiting suspended before any that suspended during this pass.
    queue.insert(queue.end(), std::make_move_iterator(frameRoutines.begin()),
                 std::make_move_iterator(frameRoutines.end()));
    frameRoutines.swap(queue);
    KeepBuffer(std::move(queue));
}

void Engine::RunInvocations() {
    std::size_t i = 0;
    while (i < invocations.size()) {
        if (scaledTime + timeEpsilon >= invocations[i].dueTime) {
            // Copied and erased before the call, because OnMessage may change the list and
            // invalidate a reference into it. The index stays put, as the next entry has moved
            // into this slot. Due calls run in list order, not by dueTime.
            Invocation call = invocations[i];
            invocations.erase(invocations.begin() + static_cast<std::ptrdiff_t>(i));
            if (call.target->IsAlive()) call.target->OnMessage(call.method, {});
        } else {
            ++i;
        }
    }
}

void Engine::RunEndOfFrame() {
    ResumeAll(endOfFrameRoutines);
}

void Engine::SetApplicationFocus(bool hasFocus) {
    ForEachActiveBehaviour([hasFocus](ScriptBehaviour& b) { b.OnApplicationFocus(hasFocus); });
}

void Engine::SetApplicationPause(bool paused) {
    ForEachActiveBehaviour([paused](ScriptBehaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::Quit() {
    if (quitDone) return;
    // Set before the callbacks, so a Quit from inside OnApplicationQuit returns at once.
    quitDone = true;
    ForEachActiveBehaviour([](ScriptBehaviour& b) { b.OnApplicationQuit(); });
    // Only changed preferences are written, so a file that could not be read is not replaced.
    if (Prefs::hasUnsavedChanges()) Prefs::Save();
}

// ---------------------------------------------------------------------------------------------
// Routines

// The queue's block is kept for the next pass, so that a frame that resumes thousands of routines
// allocates and frees no large block; the inner pass of a frame run from a routine takes none.
Engine::RoutineQueue Engine::TakeRoutines(RoutineQueue& waiting) {
    RoutineQueue taken = std::exchange(spareQueue, {});
    // The swap leaves the spare empty block in waiting, so routines that suspend again during the
    // pass usually find room without an allocation.
    taken.swap(waiting);
    return taken;
}

void Engine::KeepBuffer(RoutineQueue&& used) {
    used.clear();
    // A nested pass may already have handed back a block; the larger of the two is kept.
    if (used.capacity() > spareQueue.capacity()) spareQueue = std::move(used);
}

void Engine::ResumeAll(RoutineQueue& waiting) {
    RoutineQueue queue = TakeRoutines(waiting);
    for (auto& s : queue) {
        Resume(s);
        // Let go while the state is still in the cache, rather than in a second walk.
        s.reset();
    }
    KeepBuffer(std::move(queue));
}

std::shared_ptr<RoutineState> Engine::Share(RoutineState& state) {
    return state.shared_from_this();
}

void Engine::Suspend(RoutineState& state, WaitKind kind, double wakeTime) {
    state.wait = kind;
    state.wakeTime = wakeTime;
    state.suspendFrame = frames;
    // A routine stopped during its own run joins no queue; Resume finishes the stop once control
    // returns to it.
    if (state.stopped) return;
    switch (kind) {
    case WaitKind::NextFrame:
    case WaitKind::Seconds:
    case WaitKind::RealSeconds:
        frameRoutines.push_back(Share(state));
        break;
    case WaitKind::EndOfFrame:
        endOfFrameRoutines.push_back(Share(state));
        break;
    case WaitKind::FixedUpdate:
        fixedRoutines.push_back(Share(state));
        break;
    // No queue holds these: a routine waiting for another sits in that routine's waiters until
    // Finish or StopRoutineState moves it on.
    case WaitKind::OtherRoutine:
    case WaitKind::None:
        break;
    }
}

void Engine::Resume(const std::shared_ptr<RoutineState>& state) {
    if (state->stopped || state->done || state->running || !state->resumePoint) return;
    // Holds a reference of its own, since the code resumed below may drop the pointer that was
    // passed in.
    auto keep = state;
    state->running = true;
    state->wait = WaitKind::None;
    state->resumePoint.resume();
    state->running = false;
    // A stop requested while the routine ran is completed only here, after it has suspended,
    // because a coroutine must not be destroyed while it executes.
    if (state->done)
        Finish(state);
    else if (state->stopped)
        StopRoutineState(state);
}

void Engine::Finish(const std::shared_ptr<RoutineState>& state) {
    state->root = Routine{};
    state->resumePoint = {};
    Release(*state);
    // Waiters go on at once, inside this call, rather than next frame as they do after a stop. The
    // list is moved out first so that resumed code cannot alter it during the walk.
    auto waiters = std::move(state->waiters);
    for (const auto& w : waiters)
        Resume(w);
}

void Engine::Release(RoutineState& state) {
    ScriptBehaviour* owner = state.owner;
    if (owner == nullptr || state.ownerSlot < 0) return;
    auto& list = owner->routines;
    const auto slot = static_cast<std::size_t>(state.ownerSlot);
    // Marks the state as released, so a second call returns early.
    state.ownerSlot = -1;
    auto keep = std::move(list[slot]);
    // Removes without shifting: from A, B, C, releasing A puts C in slot 0 and leaves C, B. The
    // moved routine must learn its new slot, or its own release would remove the wrong entry. The
    // order of the list is therefore not kept.
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->ownerSlot = static_cast<int>(slot);
    }
    list.pop_back();
}

void Engine::StopRoutineState(const std::shared_ptr<RoutineState>& state) {
    if (state->done) return;
    state->stopped = true;
    if (state->running) return; // dropped when it reaches its next wait
    state->done = true;
    state->root = Routine{};
    state->resumePoint = {};
    Release(*state);
    // Routines waiting for this one go on next frame rather than hang.
    for (const auto& w : state->waiters)
        Suspend(*w, WaitKind::NextFrame, 0.0);
    state->waiters.clear();
}

} // namespace Ostra
