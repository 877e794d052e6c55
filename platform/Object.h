#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace Ostra {

class Object;
void DestroyImmediate(Object* object);

// Shared by an object and every Ref to it; the object clears it when it dies.
struct ObjectControl {
    Object* object = nullptr;
};

// Base of everything the engine owns: scene objects, components and assets.
class Object {
public:
    Object();
    explicit Object(std::string name);
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    const std::string& name() const { return objectName; }
    virtual void SetName(std::string value) { objectName = std::move(value); }
    int GetInstanceID() const { return instanceId; }
    // The live object with the instance ID, or none.
    static Object* FindObjectFromInstanceID(int instanceID);

    // The class name as the engine reports it ("Ostra.Texture2D"); stable, used in saved keys.
    virtual std::string_view TypeName() const { return "Ostra.Object"; }

    // False once the object is destroyed (immediately, or at the destruction point of a frame).
    bool IsAlive() const { return control && control->object == this; }

    const std::shared_ptr<ObjectControl>& Control() const { return control; }

protected:
    // Called when the object dies; Refs compare equal to none from here on.
    void MarkDead();

private:
    friend class Engine;
    friend void DestroyImmediate(Object*);

    std::string objectName;
    int instanceId;
    std::shared_ptr<ObjectControl> control;
};

// A weak handle: true while the target lives, equal to none once it is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr && target->IsAlive()) control = target->Control();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    // Pointed again at the target it holds, it takes and drops no count: runners re-point their
    // handles at the same objects for every action.
    Ref& operator=(T* target) {
        if (target != nullptr && target->IsAlive())
            control = target->Control();
        else
            control.reset();
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        control.reset();
        return *this;
    }

    T* Get() const {
        if (!control || control->object == nullptr) return nullptr;
        return static_cast<T*>(control->object);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // It was given a target that has since been destroyed (not merely none).
    bool Expired() const { return control && control->object == nullptr; }

    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <class U> friend class Ref;
    std::shared_ptr<ObjectControl> control;
};

} // namespace Ostra
