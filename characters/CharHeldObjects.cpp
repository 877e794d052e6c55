/*
 * Parents objects to the hand bones, detaches them again, and runs both hand controllers in the
 * animator's IK pass.
 */
#include "characters/Char.h"

#include "characters/AnimEngine.h"
#include "platform/Debug.h"
#include "platform/Transform.h"

namespace Kel {

// Held objects, and the hands that hold and reach

bool Char::HoldObject(Ostra::SceneObject* objectToHold, Hand hand) {
    if (objectToHold == nullptr) return false;
    Ostra::Ref<Ostra::SceneObject>& held = hand == Hand::Left ? leftHandHeldObject : rightHandHeldObject;
    Ostra::Transform* bone = (hand == Hand::Left ? leftHandBone : rightHandBone).Get();
    held = objectToHold;
    if (bone == nullptr) {
        Ostra::Debug::Log("Character " + sceneObject().name() + " cannot hold object " +
                              objectToHold->name() + " - no hand bone found.",
                          this);
        return false;
    }
    // Parenting makes the object follow the hand; the zero local position puts it on the bone, and
    // its rotation is not set here.
    objectToHold->transform().SetParent(bone);
    objectToHold->transform().SetLocalPosition(Ostra::Vector3());
    return true;
}

void Char::ReleaseHeldObjects() {
    // The child test skips an object that was recorded without a bone or has since been moved out
    // of the character. The hand references stay set after release.
    for (const auto& held : {leftHandHeldObject, rightHandHeldObject})
        if (Ostra::SceneObject* object = held.Get();
            object != nullptr && object->transform().IsChildOf(transform()))
            object->transform().SetParent(nullptr);
}

void Char::OnAnimatorIK(int) {
    AnimEngine* engine = animEngine.get();
    Ostra::Animator* animator = GetAnimator();
    if (engine == nullptr || animator == nullptr || !engine->IKEnabled()) return;
    leftHandIKController.OnIKPass(*animator, Ostra::AvatarIKGoal::LeftHand);
    rightHandIKController.OnIKPass(*animator, Ostra::AvatarIKGoal::RightHand);
}

} // namespace Kel
