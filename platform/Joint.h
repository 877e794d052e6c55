#pragma once

#include "platform/Component.h"
#include "platform/Object.h"

#include <limits>

namespace Ostra {

class Rigidbody;
class PhysicsWorld;
struct JointRecord;

// Holds the object's Rigidbody fast to another body, or to its place in the world. When the
// force or torque it carries passes its limit, it breaks: the object's scripts hear
// OnJointBreak(breakForce) and the joint is destroyed.
class FixedJoint : public Component {
public:
    FixedJoint();
    ~FixedJoint() override;

    std::string_view TypeName() const override { return "Ostra.FixedJoint"; }

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* value);
    float breakForce() const { return forceLimit; }
    void SetBreakForce(float value);
    float breakTorque() const { return torqueLimit; }
    void SetBreakTorque(float value);

private:
    friend class PhysicsWorld;
    Ref<Rigidbody> connected;
    float forceLimit = std::numeric_limits<float>::infinity();
    float torqueLimit = std::numeric_limits<float>::infinity();
    bool broken = false;
    JointRecord* record = nullptr;
};

} // namespace Ostra
