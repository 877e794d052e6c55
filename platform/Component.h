#pragma once

#include "platform/Object.h"
#include "platform/Routine.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class SceneObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;

// A part of a scene object; owned by it.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    std::string_view TypeName() const override { return "Ostra.Component"; }

    SceneObject& sceneObject() const { return *owner; }
    Transform& transform() const;
    const std::string& name() const;
    void SetName(std::string value) override;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    bool SendMessage(std::string_view message, const std::any& arg = {}) const;
    bool BroadcastMessage(std::string_view message, const std::any& arg = {}) const;

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* owner = nullptr;
};

// A component that can be switched on and off.
class Behaviour : public Component {
public:
    std::string_view TypeName() const override { return "Ostra.Behaviour"; }

    bool enabled() const { return isEnabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

private:
    bool isEnabled = true;
};

// The callbacks of every frame, which the engine calls only on the behaviours that override them.
enum class FrameCallback { FixedUpdate = 0, Update = 1, LateUpdate = 2, OnGUI = 3 };
inline constexpr int frameCallbackCount = 4;

// The base of every scripted component: lifecycle callbacks, routines, messages and delayed calls.
class ScriptBehaviour : public Behaviour {
public:
    ScriptBehaviour() = default;
    ~ScriptBehaviour() override;

    std::string_view TypeName() const override { return "Ostra.ScriptBehaviour"; }

    // Runs the routine at once up to its first wait. An inactive owner cannot start routines.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Calls OnMessage(name) on this component after `delay` seconds of scaled time.
    void Invoke(std::string_view methodName, float delay);
    void CancelInvoke();
    void CancelInvoke(std::string_view methodName);
    bool IsInvoking(std::string_view methodName) const;

    // Answers a message sent by name; returns true when the name is handled.
    virtual bool OnMessage(std::string_view name, const std::any& arg);

    // Lifecycle. The frame callbacks of this class tell the engine, when they run, that the
    // behaviour's class leaves them alone, and the engine calls them no more: an override must
    // not call them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnGUI();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts and joints.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnJointBreak(float /*breakForce*/) {}

    // Pointer over the object's collider.
    virtual void OnMouseEnter() {}
    virtual void OnMouseOver() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseDrag() {}

    // Animation.
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

    bool started() const { return hasStarted; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Behaviour;
    // Marks a frame callback that the class does not override.
    void LeftAlone(FrameCallback callback);

    std::vector<std::shared_ptr<RoutineState>> routines;
    unsigned leftAlone = 0; // bits of the FrameCallback values
    int engineIndex = -1;
    bool awoken = false;
    bool enableNotified = false;
    bool hasStarted = false;
    bool startQueued = false;
    bool activationDeferred = false;
};

} // namespace Ostra

// Component templates need the complete scene object.
#include "platform/SceneObject.h"
