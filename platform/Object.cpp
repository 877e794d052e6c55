#include "platform/Object.h"

namespace Ostra {

namespace {
int nextInstanceId = 0;
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : objectName(std::move(name)), instanceId(++nextInstanceId), control(std::make_shared<ObjectControl>()) {
    control->object = this;
}

// A copy is a new object with its own identity.
Object::Object(const Object& other) : Object(other.objectName) {}

Object& Object::operator=(const Object& other) {
    objectName = other.objectName;
    return *this;
}

Object::~Object() {
    MarkDead();
}

void Object::MarkDead() {
    if (control && control->object == this) control->object = nullptr;
}

} // namespace Ostra
