/*
 * Remembers the joint on waking; on a break it clears the carried object's link before destroying
 * its own scene object.
 */
#include "core/JointBreaker.h"

#include "cameras/Moveable_PickUp.h"
#include "platform/Joint.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"

namespace Kel {

void JointBreaker::Awake() {
    fixedJoint = GetComponent<Ostra::FixedJoint>();
}

void JointBreaker::OnJointBreak(float) {
    // Either the joint or its body may be missing; the destruction below happens regardless.
    if (const Ostra::FixedJoint* joint = fixedJoint.Get();
        joint != nullptr && joint->connectedBody() != nullptr)
        if (Moveable_PickUp* pickUp = joint->connectedBody()->GetComponent<Moveable_PickUp>())
            pickUp->UnsetFixedJoint();
    Ostra::Destroy(&sceneObject());
}

} // namespace Kel
