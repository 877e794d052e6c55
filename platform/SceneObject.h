#pragma once

#include "platform/Component.h"
#include "platform/Scene.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ostra {

class Transform;

// An object in a scene: a name, an active flag, a layer, a tag, its transform and components.
class SceneObject : public Object {
public:
    // Made in the scene being built, else the active scene; active, with a transform.
    static SceneObject* Create(std::string name = "New Object");

    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string_view TypeName() const override { return "Ostra.SceneObject"; }

    Transform& transform() const { return *transformComponent; }
    Scene scene() const;

    bool activeSelf() const { return isActiveSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    int layer() const { return layerNumber; }
    void SetLayer(int value);
    const std::string& tag() const { return tagName; }
    void SetTag(std::string value) { tagName = std::move(value); }
    bool CompareTag(std::string_view value) const { return tagName == value; }

    template <class T, class... Args> T* AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    // Messages by name to every script component (SendMessage), also to active children
    // (BroadcastMessage) or to the parents (SendMessageUpwards). True when any handled it.
    bool SendMessage(std::string_view message, const std::any& arg = {});
    bool BroadcastMessage(std::string_view message, const std::any& arg = {});
    bool SendMessageUpwards(std::string_view message, const std::any& arg = {});

    // Look-ups over the open scenes in creation order; active objects only.
    static SceneObject* Find(std::string_view name);
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);

    bool IsBeingDestroyed() const { return destroyPending; }
    // Whether a script component is on the object: who has nothing to tell skips the search.
    bool hasScripts() const { return scriptCount > 0; }
    // Grows whenever a script component is added or destroyed anywhere, so a cache of who has
    // scripts knows when to look again.
    static std::uint64_t scriptGeneration() { return scriptChanges; }
    // Grows whenever any component is added or destroyed, so a cached failed look-up knows
    // when to look again.
    static std::uint64_t componentGeneration() { return componentChanges; }
    // Grows whenever any object's layer changes, so a walk that keeps layers in step knows when
    // there is nothing to do.
    static std::uint64_t layerGeneration() { return layerChanges; }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend void Destroy(Object*);
    explicit SceneObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component);

    std::vector<std::unique_ptr<Component>> componentList;
    Transform* transformComponent = nullptr;
    int sceneHandle = 0;
    int engineIndex = -1; // slot in the engine's list of objects
    int layerNumber = 0;
    int scriptCount = 0;
    static inline std::uint64_t scriptChanges = 0;
    static inline std::uint64_t componentChanges = 0;
    static inline std::uint64_t layerChanges = 0;
    std::string tagName = "Untagged";
    bool isActiveSelf = true;
    bool destroyPending = false; // Destroy was called; it dies at the frame's destruction point
    bool dying = false;          // its destroy callbacks are running
};

// Destroy waits for the frame's destruction point (the object is found until then);
// DestroyImmediate runs the disable and destroy callbacks at once.
void Destroy(Object* object);
void DestroyImmediate(Object* object);
// Keeps a root object across single scene loads by moving it to the persistent scene.
void DontDestroyOnLoad(SceneObject* object);

namespace Detail {
// Walks every live object's components in creation order.
Component* FindComponent(bool includeInactive, bool (*match)(Component*));
void CollectComponents(bool includeInactive, bool (*match)(Component*), std::vector<Component*>& out);
template <class T> bool IsA(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
}
} // namespace Detail

template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return dynamic_cast<T*>(Detail::FindComponent(includeInactive, &Detail::IsA<T>));
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Component*> found;
    Detail::CollectComponents(includeInactive, &Detail::IsA<T>, found);
    std::vector<T*> result;
    result.reserve(found.size());
    for (Component* c : found)
        result.push_back(dynamic_cast<T*>(c));
    return result;
}

template <class T, class... Args> T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Ostra::Component");
    return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T> T* SceneObject::GetComponent() const {
    for (const auto& c : componentList)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> result;
    for (const auto& c : componentList)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) result.push_back(t);
    return result;
}

namespace Detail {
void CollectHierarchy(const SceneObject& root, bool includeInactive, std::vector<SceneObject*>& out);
SceneObject* ParentObject(const SceneObject& object);
} // namespace Detail

template <class T> T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    Detail::CollectHierarchy(*this, includeInactive, objects);
    for (SceneObject* o : objects)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T> std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<SceneObject*> objects;
    Detail::CollectHierarchy(*this, includeInactive, objects);
    std::vector<T*> result;
    for (SceneObject* o : objects)
        for (T* t : o->GetComponents<T>())
            result.push_back(t);
    return result;
}

template <class T> T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* o = this; o != nullptr; o = Detail::ParentObject(*o)) {
        if (!includeInactive && !o->activeInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return owner->GetComponentInParent<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return owner->GetComponents<T>();
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}

} // namespace Ostra
