/*
 * Gives components their access to the owning scene object and gives scripts their routines,
 * delayed calls and frame callbacks. Identity, tags and messages pass straight to the owner, so a
 * component must be attached before those are used. Routine state is shared between the script's
 * own list and the engine, which resumes and stops it, while delayed calls sit in one engine-wide
 * list and are found again by target and method name. The default frame callbacks report
 * themselves as not overridden when first run.
 */
#include "platform/Component.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Ostra {

Component::~Component() = default;

Transform& Component::transform() const {
    return owner->transform();
}
const std::string& Component::name() const {
    return owner->name();
}
void Component::SetName(std::string value) {
    owner->SetName(std::move(value));
}
const std::string& Component::tag() const {
    return owner->tag();
}
bool Component::CompareTag(std::string_view value) const {
    return owner->CompareTag(value);
}

bool Component::SendMessage(std::string_view message, const std::any& arg) const {
    return owner->SendMessage(message, arg);
}

bool Component::BroadcastMessage(std::string_view message, const std::any& arg) const {
    return owner->BroadcastMessage(message, arg);
}

// Setting the value it already has does nothing. Otherwise the flag changes first, and the engine
// is told only for a live ScriptBehaviour; other behaviours just keep the flag.
void Behaviour::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (auto* script = dynamic_cast<ScriptBehaviour*>(this); script != nullptr && IsAlive())
        Engine::Instance().SyncBehaviour(*script, sceneObject().activeInHierarchy());
}

bool Behaviour::isActiveAndEnabled() const {
    return isEnabled && IsAlive() && sceneObject().activeInHierarchy();
}

ScriptBehaviour::~ScriptBehaviour() {
    // The shared states can outlive this script, so their back pointers are cleared to keep them
    // from pointing at a destroyed owner.
    for (const auto& state : routines)
        state->owner = nullptr;
}

RoutineHandle ScriptBehaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!IsAlive() || !sceneObject().activeInHierarchy()) {
        Debug::LogError(
            "A routine could not be started because the scene object '" + name() + "' is inactive.", this);
        return {};
    }
    Engine& engine = Engine::Instance();
    auto state = std::make_shared<RoutineState>();
    state->owner = this;
    state->resumePoint = routine.handle;
    // The promise gets a raw pointer to the state, which in turn takes ownership of the routine on
    // the next line.
    routine.handle.promise().state = state.get();
    state->root = std::move(routine);
    // The slot is the state's index in the list, read before the push: with two routines running,
    // the new one gets slot 2.
    state->ownerSlot = static_cast<int>(routines.size());
    routines.push_back(state);
    // The state is fully linked and listed before the first resume, because the routine's body may
    // run code that stops it or starts others.
    engine.Resume(state);
    return RoutineHandle(state);
}

void ScriptBehaviour::StopRoutine(const RoutineHandle& handle) {
    // An expired handle, or one started by another script, is ignored.
    if (auto state = handle.state.lock(); state && state->owner == this)
        Engine::Instance().StopRoutineState(state);
}

void ScriptBehaviour::StopAllRoutines() {
    // Loops over a copy, which stays valid if stopping a routine changes the list.
    auto all = routines;
    for (const auto& state : all)
        Engine::Instance().StopRoutineState(state);
}

void ScriptBehaviour::Invoke(std::string_view methodName, float delay) {
    Engine& engine = Engine::Instance();
    // A negative delay counts as zero: at scaled time 12.5, a delay of -1 is due at 12.5 and a
    // delay of 2 at 14.5.
    engine.invocations.push_back({this, std::string(methodName), engine.scaledTime + std::max(0.0f, delay)});
}

void ScriptBehaviour::CancelInvoke() {
    std::erase_if(Engine::Instance().invocations, [this](const auto& i) { return i.target == this; });
}

void ScriptBehaviour::CancelInvoke(std::string_view methodName) {
    std::erase_if(Engine::Instance().invocations,
                  [this, methodName](const auto& i) { return i.target == this && i.method == methodName; });
}

bool ScriptBehaviour::IsInvoking(std::string_view methodName) const {
    const auto& list = Engine::Instance().invocations;
    return std::any_of(list.begin(), list.end(), [this, methodName](const auto& i) {
        return i.target == this && i.method == methodName;
    });
}

void ScriptBehaviour::FixedUpdate() {
    LeftAlone(FrameCallback::FixedUpdate);
}

void ScriptBehaviour::Update() {
    LeftAlone(FrameCallback::Update);
}

void ScriptBehaviour::LateUpdate() {
    LeftAlone(FrameCallback::LateUpdate);
}

void ScriptBehaviour::OnGUI() {
    LeftAlone(FrameCallback::OnGUI);
}

void ScriptBehaviour::LeftAlone(FrameCallback callback) {
    // Each callback has its own bit, so LateUpdate, with value 2, sets 1 << 2 = 4.
    leftAlone |= 1u << static_cast<unsigned>(callback);
    if (Engine* engine = Engine::Current()) engine->callersLeft[static_cast<std::size_t>(callback)] = true;
}

bool ScriptBehaviour::OnMessage(std::string_view, const std::any&) {
    return false;
}

} // namespace Ostra
