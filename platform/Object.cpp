/*
 * Gives each object an instance ID and keeps a table from ID to object, which
 * FindObjectFromInstanceID reads. The constructor enters the object and the destructor takes it
 * out, both under one lock, while the control block made alongside turns Refs to none at death.
 */
#include "platform/Object.h"

#include <mutex>
#include <unordered_map>

namespace Ostra {

namespace {
int nextInstanceId = 0;

// Objects may be made on the save's worker thread too.
std::mutex& LiveLock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<int, Object*>& Live() {
    static std::unordered_map<int, Object*> live;
    return live;
}
} // namespace

Object* Object::FindObjectFromInstanceID(int instanceID) {
    std::lock_guard guard(LiveLock());
    const auto found = Live().find(instanceID);
    // An object marked dead but not yet deleted is still in the table, so IsAlive hides it.
    return found != Live().end() && found->second->IsAlive() ? found->second : nullptr;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name) : objectName(std::move(name)), control(std::make_shared<ObjectControl>()) {
    control->object = this;
    std::lock_guard guard(LiveLock());
    instanceId = ++nextInstanceId;
    Live().emplace(instanceId, this);
}

// A copy is a new object with its own identity.
Object::Object(const Object& other) : Object(other.objectName) {}

Object& Object::operator=(const Object& other) {
    objectName = other.objectName;
    return *this;
}

Object::~Object() {
    MarkDead();
    std::lock_guard guard(LiveLock());
    Live().erase(instanceId);
}

void Object::MarkDead() {
    if (control && control->object == this) control->object = nullptr;
}

} // namespace Ostra
