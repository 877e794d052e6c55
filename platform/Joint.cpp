#include "platform/Joint.h"

#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"

#include <cmath>

namespace Ostra {

FixedJoint::FixedJoint() {
    PhysicsWorld::Get().Register(*this);
}

// The world removes the constraint when the engine reports the component destroyed.
FixedJoint::~FixedJoint() = default;

void FixedJoint::SetConnectedBody(Rigidbody* value) {
    connected = value;
    PhysicsWorld::Get().MarkDirty();
}

void FixedJoint::SetBreakForce(float value) {
    forceLimit = std::fabs(value);
}
void FixedJoint::SetBreakTorque(float value) {
    torqueLimit = std::fabs(value);
}

Rigidbody* FixedJoint::connectedBody() const {
    return connected.Get();
}

} // namespace Ostra
