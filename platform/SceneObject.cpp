/*
 * Keeps the state of scene objects and passes changes on to the engine singleton, which holds the
 * objects and the list of those waiting to be destroyed. The parent and child links live in the
 * transforms, so every walk up or down the hierarchy goes through ParentObject or
 * CollectHierarchy. A message starts from a live, active object, gathers its targets into a list
 * first and then hands the text and argument to their script components. Attaching a component or
 * changing a layer also raises shared counters that caches compare to notice a change.
 */
#include "platform/SceneObject.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/LayerMask.h"
#include "platform/Transform.h"

namespace Ostra {

SceneObject::SceneObject(std::string name) : Object(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(std::string name) {
    Engine& engine = Engine::Instance();
    return engine.NewObject(std::move(name), engine.CurrentSceneHandle());
}

Scene SceneObject::scene() const {
    return Scene(sceneHandle);
}

bool SceneObject::activeInHierarchy() const {
    // The object's own flag and that of every ancestor must be set. A child with its flag on under
    // a parent that is off gives false, although its activeSelf stays true.
    for (const SceneObject* o = this; o != nullptr; o = Detail::ParentObject(*o))
        if (!o->isActiveSelf) return false;
    return true;
}

void SceneObject::SetActive(bool value) {
    if (isActiveSelf == value || !IsAlive()) return;
    // The flag must be stored before the engine syncs, because activeInHierarchy reads it.
    isActiveSelf = value;
    transform().MarkChanged(TransformChange::Hierarchy);
    Engine::Instance().SyncActivation(*this);
}

void SceneObject::SetLayer(int value) {
    if (value < 0 || value >= LayerMask::layerCount) {
        Debug::LogError(
            "A scene object's layer must be in the range 0 to 31; '" + name() + "' keeps its layer.", this);
        return;
    }
    // Only a real change raises the counter: setting layer 5 on an object already on layer 5
    // leaves it alone, though the transform is still marked.
    if (layerNumber != value) ++layerChanges;
    layerNumber = value;
    transform().MarkChanged(TransformChange::Hierarchy);
}

Component* SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner and the list entry are set before a script is registered and synced, so code run
    // by those calls can already reach its object and the other components.
    raw->owner = this;
    componentList.push_back(std::move(component));
    ++componentChanges;
    if (auto* b = dynamic_cast<ScriptBehaviour*>(raw)) {
        ++scriptCount;
        ++scriptChanges;
        Engine& engine = Engine::Instance();
        engine.Register(*b);
        engine.SyncBehaviour(*b, activeInHierarchy());
    }
    return raw;
}

namespace {

bool Deliver(SceneObject& object, std::string_view message, const std::any& arg) {
    bool handled = false;
    // Receivers are copied out first because a handler may add or remove components, which would
    // invalidate an iteration over the component list. Scripts added meanwhile miss this message,
    // and one that has died by its turn is skipped. Delivery goes on after a script handles it.
    std::vector<ScriptBehaviour*> receivers;
    for (const auto& c : object.components())
        if (auto* b = dynamic_cast<ScriptBehaviour*>(c.get())) receivers.push_back(b);
    for (ScriptBehaviour* b : receivers)
        if (b->IsAlive() && b->OnMessage(message, arg)) handled = true;
    return handled;
}

} // namespace

bool SceneObject::SendMessage(std::string_view message, const std::any& arg) {
    if (!IsAlive() || !activeInHierarchy()) return false;
    return Deliver(*this, message, arg);
}

bool SceneObject::BroadcastMessage(std::string_view message, const std::any& arg) {
    if (!IsAlive() || !activeInHierarchy()) return false;
    std::vector<SceneObject*> objects;
    Detail::CollectHierarchy(*this, false, objects);
    bool handled = false;
    // The objects were collected before the first delivery, so each is tested again in case an
    // earlier handler destroyed it or switched it off.
    for (SceneObject* o : objects)
        if (o->IsAlive() && o->activeInHierarchy() && Deliver(*o, message, arg)) handled = true;
    return handled;
}

bool SceneObject::SendMessageUpwards(std::string_view message, const std::any& arg) {
    if (!IsAlive() || !activeInHierarchy()) return false;
    bool handled = false;
    // The starting object comes first, then its parents up to the root. The chain is fixed before
    // delivery, so a handler that changes a parent does not alter who is told.
    std::vector<SceneObject*> chain;
    for (SceneObject* o = this; o != nullptr; o = Detail::ParentObject(*o))
        chain.push_back(o);
    for (SceneObject* o : chain)
        if (o->IsAlive() && Deliver(*o, message, arg)) handled = true;
    return handled;
}

SceneObject* SceneObject::Find(std::string_view name) {
    // The engine's list can hold empty slots, hence the null test. The walk up the parents comes
    // last, after the cheaper tests.
    for (const auto& o : Engine::Instance().objects)
        if (o && o->IsAlive() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    for (const auto& o : Engine::Instance().objects)
        if (o && o->IsAlive() && o->tagName == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindObjectsWithTag(std::string_view tag) {
    std::vector<SceneObject*> result;
    for (const auto& o : Engine::Instance().objects)
        if (o && o->IsAlive() && o->tagName == tag && o->activeInHierarchy()) result.push_back(o.get());
    return result;
}

namespace Detail {

void CollectHierarchy(const SceneObject& root, bool includeInactive, std::vector<SceneObject*>& out) {
    // An inactive object ends its whole branch, since nothing below it can be active. Otherwise
    // the order is depth first, each parent before its children.
    if (!includeInactive && !root.activeInHierarchy()) return;
    out.push_back(const_cast<SceneObject*>(&root));
    const Transform& t = root.transform();
    for (int i = 0; i < t.childCount(); ++i)
        CollectHierarchy(t.GetChild(i)->sceneObject(), includeInactive, out);
}

SceneObject* ParentObject(const SceneObject& object) {
    Transform* parent = object.transform().parent();
    return parent != nullptr ? &parent->sceneObject() : nullptr;
}

} // namespace Detail

void Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    Engine& engine = Engine::Instance();
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError("Cannot destroy the Transform component of '" + object->name() +
                            "'; destroy the scene object instead.",
                        object);
        return;
    }
    if (auto* so = dynamic_cast<SceneObject*>(object)) {
        // The flag keeps a scene object from being queued twice when Destroy is called again
        // before the queue is handled.
        if (so->destroyPending) return;
        so->destroyPending = true;
    }
    engine.pendingDestroy.push_back(object);
}

void DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) return;
    Engine& engine = Engine::Instance();
    // Scene objects and components are torn down by the engine; any other object is just marked
    // dead.
    if (auto* so = dynamic_cast<SceneObject*>(object))
        engine.DestroyObjectNow(*so);
    else if (auto* c = dynamic_cast<Component*>(object))
        engine.DestroyComponentNow(*c);
    else
        object->MarkDead();
}

void DontDestroyOnLoad(SceneObject* object) {
    if (object == nullptr || !object->IsAlive()) return;
    if (object->transform().parent() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root scene objects; '" + object->name() +
                              "' has a parent.",
                          object);
        return;
    }
    SceneManager::MoveObjectToScene(object, Scene(Engine::Instance().PersistentSceneHandle()));
}

} // namespace Ostra
