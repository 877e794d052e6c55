/*
 * Keeps track of open scenes and carries out loads and unloads. A Scene is just an int handle,
 * looked up in the engine's records on each query. SceneManager's load and unload calls check the
 * request and queue it; Engine::ProcessSceneOperations later drains the queues through LoadNow and
 * UnloadNow, which build or destroy the objects and raise the events. CreateScene and
 * SetActiveScene take effect at once. Unloading clears a record's loaded flag but keeps the
 * record, so most lookups test that flag.
 */
#include "platform/SceneManager.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Ostra {

// ---------------------------------------------------------------------------------------------
// Scene handles

namespace {
// Scene::name returns a reference, so the fallback has to outlive the call.
const std::string emptyName;
}

// UnloadNow keeps the record, so a scene that was unloaded still passes here; isLoaded tells the
// two apart.
bool Scene::IsValid() const {
    return Engine::Instance().FindScene(sceneHandle) != nullptr;
}

const std::string& Scene::name() const {
    auto* s = Engine::Instance().FindScene(sceneHandle);
    return s != nullptr ? s->name : emptyName;
}

int Scene::buildIndex() const {
    auto* s = Engine::Instance().FindScene(sceneHandle);
    // -1 also comes back for scenes made by CreateScene, which have no build entry.
    return s != nullptr ? s->buildIndex : -1;
}

bool Scene::isLoaded() const {
    auto* s = Engine::Instance().FindScene(sceneHandle);
    return s != nullptr && s->loaded;
}

int Scene::rootCount() const {
    return static_cast<int>(GetRootObjects().size());
}

// Walks all of the engine's objects on each call, skipping empty slots, dead objects and children.
// The pointers do not own the objects.
std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : Engine::Instance().objects)
        if (o && o->IsAlive() && o->sceneHandle == sceneHandle && o->transform().parent() == nullptr)
            roots.push_back(o.get());
    return roots;
}

// ---------------------------------------------------------------------------------------------
// Engine side of scene management

int Engine::OpenScene(const std::string& name, int buildIndex, bool persistent) {
    SceneRecord record;
    // A new number for each opening means that a handle to an unloaded scene does not match the
    // same scene loaded again.
    record.handle = ++nextSceneHandle;
    record.name = name;
    record.buildIndex = buildIndex;
    record.loaded = true;
    record.persistent = persistent;
    scenes.push_back(record);
    return record.handle;
}

void Engine::LoadNow(int buildIndex, LoadSceneMode mode) {
    // Copied, because the builder may call AddToBuild and grow the list while it is running.
    const BuildEntry entry = buildList[static_cast<std::size_t>(buildIndex)];
    const Scene previousActive(activeScene);
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first, since unloading raises events whose handlers may change the
        // scene list during the walk.
        std::vector<int> open;
        for (const auto& s : scenes)
            if (s.loaded && !s.persistent) open.push_back(s.handle);
        for (int handle : open)
            UnloadNow(handle);
    }
    const int handle = OpenScene(entry.name, buildIndex, false);
    // An additive load takes over only when no loaded scene is active.
    const bool becomesActive =
        mode == LoadSceneMode::Single || FindScene(activeScene) == nullptr || !FindScene(activeScene)->loaded;
    if (becomesActive) activeScene = handle;

    // Saved and put back so that a load nested inside a builder does not lose the outer scene. It
    // is restored before deferred activation ends, so code run by that step no longer sees this
    // scene as being built.
    const int outerBuilding = buildingScene;
    buildingScene = handle;
    BeginDeferredActivation();
    if (entry.builder) entry.builder(Scene(handle));
    buildingScene = outerBuilding;
    EndDeferredActivation();

    // Handlers run after the scene is built, and hear of the active change before the load. The
    // previous scene was read before the unloads, so in Single mode its handle may name a scene
    // already closed.
    if (becomesActive) activeSceneChangedEvent.Invoke(previousActive, Scene(handle));
    sceneLoadedEvent.Invoke(Scene(handle), mode);
}

void Engine::UnloadNow(int sceneHandle) {
    SceneRecord* record = FindScene(sceneHandle);
    if (record == nullptr || !record->loaded) return;
    for (SceneObject* root : Scene(sceneHandle).GetRootObjects())
        DestroyObjectNow(*root);
    // Looked up again because destroying objects can run code that opens scenes, which may move
    // the records.
    record = FindScene(sceneHandle);
    record->loaded = false;
    sceneUnloadedEvent.Invoke(Scene(sceneHandle));
    // The earliest opened scene that is still loaded takes over. If there is none, activeScene
    // keeps the closed handle, which is why LoadNow also tests loaded.
    if (activeScene == sceneHandle) {
        for (const auto& s : scenes) {
            if (s.loaded && !s.persistent) {
                activeScene = s.handle;
                activeSceneChangedEvent.Invoke(Scene(sceneHandle), Scene(s.handle));
                // Leaves at once, because the handlers may have changed the list being walked.
                return;
            }
        }
    }
}

void Engine::ProcessSceneOperations() {
    // The queue is moved out first, so loads requested by builders or handlers during this pass
    // wait for the next one.
    auto loads = std::move(pendingLoads);
    pendingLoads.clear();
    bool held = false;
    for (auto& load : loads) {
        // Loads without an operation came from LoadScene; they run in this pass even when an
        // asynchronous one is held.
        if (!load.operation) {
            LoadNow(load.buildIndex, load.mode);
            continue;
        }
        // Asynchronous loads activate in the order asked for; a held one holds those behind it.
        if (held) {
            pendingLoads.push_back(load);
            continue;
        }
        AsyncOperation& op = *load.operation;
        // Progress is counted in calls, not work done: with asyncLoadFrames at 3 each call adds
        // about 0.3. The max avoids dividing by 0.
        const float step = 0.9f / static_cast<float>(std::max(1, asyncLoadFrames));
        op.loadProgress = std::min(0.9f, op.loadProgress + step);
        // Progress stops at 0.9 until activation is allowed; the rest is added once LoadNow has
        // returned.
        if (op.loadProgress >= 0.9f && op.allowSceneActivation) {
            LoadNow(load.buildIndex, load.mode);
            op.loadProgress = 1.0f;
            // Set before the event so that handlers see a finished operation.
            op.done = true;
            op.completed.Invoke(op);
        } else {
            held = true;
            pendingLoads.push_back(load);
        }
    }
    // Unloads follow the loads, so a scene just opened can take over as the active one.
    auto unloads = std::move(pendingUnloads);
    pendingUnloads.clear();
    for (auto& unload : unloads) {
        // Does nothing if a Single load has already closed the scene, but the operation still
        // completes, so nobody waits on it forever.
        UnloadNow(unload.sceneHandle);
        unload.operation->loadProgress = 1.0f;
        unload.operation->done = true;
        unload.operation->completed.Invoke(*unload.operation);
    }
}

// ---------------------------------------------------------------------------------------------
// SceneManager

int SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
    Engine& e = Engine::Instance();
    e.buildList.push_back({std::move(name), std::move(builder)});
    // Entries are appended, so the index is the new last position: the third scene added gets 2.
    return static_cast<int>(e.buildList.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(Engine::Instance().buildList.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    const auto& list = Engine::Instance().buildList;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return "";
    return list[static_cast<std::size_t>(buildIndex)].name;
}

// Exact match, and the first entry wins when names repeat. The -1 for an unknown name fails
// CheckBuildIndex.
int SceneManager::GetBuildIndexByName(std::string_view name) {
    const auto& list = Engine::Instance().buildList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// The second argument is used only in the message, so callers by name can report the name instead
// of -1.
bool CheckBuildIndex(int buildIndex, const std::string& asked) {
    if (buildIndex >= 0 && buildIndex < SceneManager::sceneCountInBuildSettings()) return true;
    Debug::LogError("Scene " + asked + " cannot be loaded because it is not in the build list.");
    return false;
}

} // namespace

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!CheckBuildIndex(buildIndex, std::to_string(buildIndex))) return;
    // Only queued: the scene is not open when this returns. The null operation marks the load as a
    // synchronous one.
    Engine::Instance().pendingLoads.push_back({buildIndex, mode, nullptr});
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = GetBuildIndexByName(name);
    if (!CheckBuildIndex(index, "'" + std::string(name) + "'")) return;
    Engine::Instance().pendingLoads.push_back({index, mode, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    if (!CheckBuildIndex(buildIndex, std::to_string(buildIndex))) return nullptr;
    auto op = std::make_shared<AsyncOperation>();
    // The queue and the caller share the operation, so the caller can follow progress or hold
    // activation through it. A bad index returns null instead.
    Engine::Instance().pendingLoads.push_back({buildIndex, mode, op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = GetBuildIndexByName(name);
    // Checked here so that the error quotes the name; the check in the other overload then passes.
    if (!CheckBuildIndex(index, "'" + std::string(name) + "'")) return nullptr;
    return LoadSceneAsync(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    Engine& e = Engine::Instance();
    auto* record = e.FindScene(scene.handle());
    if (record == nullptr || !record->loaded || record->persistent) {
        Debug::LogError("Cannot unload a scene that is not open.");
        return nullptr;
    }
    // Only loaded, non-persistent scenes count, so the persistent scene does not make it possible
    // to close the last ordinary one.
    int open = 0;
    for (const auto& s : e.scenes)
        if (s.loaded && !s.persistent) ++open;
    if (open <= 1) {
        Debug::LogWarning("Cannot unload '" + record->name + "' because it is the only open scene.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    e.pendingUnloads.push_back({scene.handle(), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    // The name lookup can return the persistent scene, which the overload above refuses.
    return UnloadSceneAsync(GetSceneByName(name));
}

Scene SceneManager::CreateScene(std::string name) {
    Engine& e = Engine::Instance();
    // Opened at once and empty, with no builder and build index -1, and not made active. Handlers
    // of sceneLoaded run before the caller gets the scene.
    const int handle = e.OpenScene(name, -1, false);
    Scene scene(handle);
    e.sceneLoadedEvent.Invoke(scene, LoadSceneMode::Additive);
    return scene;
}

Scene SceneManager::GetActiveScene() {
    return Scene(Engine::Instance().activeScene);
}

bool SceneManager::SetActiveScene(Scene scene) {
    Engine& e = Engine::Instance();
    auto* record = e.FindScene(scene.handle());
    if (record == nullptr || !record->loaded || record->persistent) return false;
    // Asking for the scene that is already active succeeds without raising the event.
    if (e.activeScene == scene.handle()) return true;
    const Scene previous(e.activeScene);
    e.activeScene = scene.handle();
    e.activeSceneChangedEvent.Invoke(previous, scene);
    return true;
}

int SceneManager::sceneCount() {
    int count = 0;
    for (const auto& s : Engine::Instance().scenes)
        if (s.loaded && !s.persistent) ++count;
    return count;
}

// The index counts open scenes in opening order, so it shifts when an earlier one closes: with A
// unloaded and B and C open, 1 gives C. An index out of range gives a default Scene.
Scene SceneManager::GetSceneAt(int index) {
    int i = 0;
    for (const auto& s : Engine::Instance().scenes) {
        if (!s.loaded || s.persistent) continue;
        if (i++ == index) return Scene(s.handle);
    }
    return Scene();
}

// Unlike the lookups by position and build index, this one does not skip the persistent scene.
// With equal names the one opened first is returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& s : Engine::Instance().scenes)
        if (s.loaded && s.name == name) return Scene(s.handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& s : Engine::Instance().scenes)
        if (s.loaded && !s.persistent && s.buildIndex == buildIndex) return Scene(s.handle);
    return Scene();
}

bool SceneManager::MoveObjectToScene(SceneObject* object, Scene scene) {
    if (object == nullptr || !object->IsAlive() || !scene.isLoaded()) return false;
    // Moving a child alone would leave it in a different scene from its parent.
    if (object->transform().parent() != nullptr) {
        Debug::LogError("Only root scene objects can be moved to another scene; '" + object->name() +
                            "' has a parent.",
                        object);
        return false;
    }
    // Each object stores its own scene handle, so the whole subtree is updated and not just the
    // root.
    std::vector<SceneObject*> subtree;
    Detail::CollectHierarchy(*object, true, subtree);
    for (SceneObject* o : subtree)
        o->sceneHandle = scene.handle();
    return true;
}

Scene SceneManager::GetPersistentScene() {
    return Scene(Engine::Instance().PersistentSceneHandle());
}

// Returns the engine's own event by reference, so handlers added to it are the ones called by
// LoadNow and CreateScene.
MulticastEvent<void(Scene, LoadSceneMode)>& SceneManager::sceneLoaded() {
    return Engine::Instance().sceneLoadedEvent;
}
MulticastEvent<void(Scene)>& SceneManager::sceneUnloaded() {
    return Engine::Instance().sceneUnloadedEvent;
}
MulticastEvent<void(Scene, Scene)>& SceneManager::activeSceneChanged() {
    return Engine::Instance().activeSceneChangedEvent;
}

} // namespace Ostra
