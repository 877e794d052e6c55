#pragma once

#include "platform/Component.h"

namespace Ostra {
class FixedJoint;
}

namespace Kel {

// Holds a carried object by a fixed joint; when physics breaks the joint the object is let go and
// the breaker removes itself.
class JointBreaker : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.JointBreaker"; }

    void Awake() override;
    void OnJointBreak(float breakForce) override;

private:
    Ostra::Ref<Ostra::FixedJoint> fixedJoint;
};

} // namespace Kel
