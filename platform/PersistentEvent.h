#pragma once

#include "platform/MulticastEvent.h"
#include "platform/Object.h"
#include "platform/Serializable.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

// A listener kept with its owner's settings: a method, by name, of a target object.
struct PersistentCall {
    Ref<Object> target;
    std::string methodName;
};

// An event whose persistent listeners are settings (copied and serialised with their owner) and
// whose run-time listeners are added in code. Invoking it calls the persistent listeners in order,
// each as a message to its target, then the run-time ones.
class PersistentEvent {
public:
    void AddPersistentListener(Object* target, std::string methodName);
    void RemovePersistentListener(std::size_t index);
    std::size_t GetPersistentEventCount() const { return persistentCalls.size(); }
    // None and "" past the listeners.
    Object* GetPersistentTarget(std::size_t index) const;
    std::string GetPersistentMethodName(std::size_t index) const;

    // A target that is gone is passed over; a target that answers no such message is warned about.
    void Invoke() const;

    std::vector<PersistentCall> persistentCalls;
    MulticastEvent<void()> runtimeListeners;
};

// A persistent listener as a record: its target by instance ID and its method's name.
struct PersistentCallRecord : Record {
    static constexpr std::string_view recordClassName = "Ostra.PersistentCall";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(FieldVisitor& visitor) override;
    int32_t target = 0;
    NullableString methodName;
};

// An event as a record: its persistent listeners (the run-time ones are not settings).
struct PersistentEventRecord : Record {
    static constexpr std::string_view recordClassName = "Ostra.PersistentEvent";
    std::string_view ClassName() const override { return recordClassName; }
    void VisitFields(FieldVisitor& visitor) override;
    NullableList<PersistentCallRecord> persistentCalls;
};

// An event member, visited as its record; a reader's listeners replace the persistent ones, each
// target found again by its ID (none when it is gone).
void EventField(FieldVisitor& visitor, std::string_view name, PersistentEvent& event);

} // namespace Ostra
