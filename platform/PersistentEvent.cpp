/*
 * Calls an event's stored listeners by sending each target a message named after its method, and
 * converts the list to and from a record. EventField serves reading and writing with one path: it
 * fills a record from the event, lets the visitor read or overwrite it, then rebuilds the list
 * from what the record holds. Targets travel as instance IDs, so one resolves only while an object
 * with that ID is live.
 */
#include "platform/PersistentEvent.h"

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"

#include <any>
#include <utility>

namespace Ostra {

void PersistentEvent::AddPersistentListener(Object* target, std::string methodName) {
    persistentCalls.push_back(PersistentCall{Ref<Object>(target), std::move(methodName)});
}

void PersistentEvent::RemovePersistentListener(std::size_t index) {
    if (index < persistentCalls.size()) persistentCalls.erase(persistentCalls.begin() + index);
}

Object* PersistentEvent::GetPersistentTarget(std::size_t index) const {
    return index < persistentCalls.size() ? persistentCalls[index].target.Get() : nullptr;
}

std::string PersistentEvent::GetPersistentMethodName(std::size_t index) const {
    return index < persistentCalls.size() ? persistentCalls[index].methodName : std::string();
}

void PersistentEvent::Invoke() const {
    // A listener may change the list; the calls of this invocation are those it started with.
    const std::vector<PersistentCall> calls = persistentCalls;
    for (const PersistentCall& call : calls) {
        Object* target = call.target.Get();
        if (target == nullptr || call.methodName.empty()) continue;
        bool handled = false;
        // A script gets the message directly with an empty argument, a scene object through
        // SendMessage. A target of another type stays unhandled and is warned about.
        if (auto* behaviour = dynamic_cast<ScriptBehaviour*>(target))
            handled = behaviour->OnMessage(call.methodName, std::any());
        else if (auto* object = dynamic_cast<SceneObject*>(target))
            handled = object->SendMessage(call.methodName);
        if (!handled)
            Debug::LogWarning("The event's listener '" + call.methodName + "' is not a method of '" +
                                  target->name() + "'.",
                              target);
    }
    runtimeListeners.Invoke();
}

void PersistentCallRecord::VisitFields(FieldVisitor& visitor) {
    visitor.Field("target", target);
    visitor.Field("methodName", methodName);
}

void PersistentEventRecord::VisitFields(FieldVisitor& visitor) {
    visitor.Field("persistentCalls", persistentCalls);
}

void EventField(FieldVisitor& visitor, std::string_view name, PersistentEvent& event) {
    PersistentEventRecord record;
    record.persistentCalls.emplace();
    for (const PersistentCall& call : event.persistentCalls) {
        PersistentCallRecord& stored = record.persistentCalls->emplace_back();
        const Object* target = call.target.Get();
        // 0 stands for no target; real IDs start at 1, because the counter is raised before it is
        // used.
        stored.target = target != nullptr ? target->GetInstanceID() : 0;
        stored.methodName = call.methodName;
    }
    visitor.Field(name, record);
    std::vector<PersistentCall> read;
    // A null list reads as no listeners. A null method name becomes "", which Invoke skips.
    if (record.persistentCalls)
        for (const PersistentCallRecord& stored : *record.persistentCalls)
            read.push_back(PersistentCall{
                Ref<Object>(stored.target == 0 ? nullptr : Object::FindObjectFromInstanceID(stored.target)),
                stored.methodName.value_or("")});
    // This runs after writing too, so a listener whose target has died comes back with a plain
    // none.
    event.persistentCalls = std::move(read);
}

} // namespace Ostra
