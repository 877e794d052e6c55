/*
 * Compares the name of the clip an animator is playing with an expected name. The check reads the
 * animator afresh each time and answers false, with a warning, when there is no animator or no
 * clip.
 */
#include "game/ActionCheckAnimation.h"

#include "actionlists/ActionFields.h"
#include "platform/Animator.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckAnimation, "ActionCheckAnimation")

ActionCheckAnimation::ActionCheckAnimation() {
    category = ActionCategory::Custom;
    title = "Check animation";
    description = "Checks current playing animation";
    isDisplayed = true;
}

void ActionCheckAnimation::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Text(visitor, "animName", animName);
    ActionFields::Object(visitor, "animator", animator);
}

bool ActionCheckAnimation::CheckCondition() {
    Ostra::Animator* target = animator.Get();
    if (target == nullptr) {
        LogWarning("No animator is set to check.");
        return false;
    }
    const std::vector<Ostra::AnimatorClipInfo> clips = target->GetCurrentAnimatorClipInfo(0);
    // The list must be tested for emptiness first, because calling front() on an empty vector is
    // undefined; the clip itself can also be null.
    if (clips.empty() || !clips.front().clip) {
        LogWarning("The animator of '" + target->sceneObject().name() + "' plays no clip.", target);
        return false;
    }
    // Both name fields are updated only here, so after a failed check they still hold the last
    // name read.
    current_animation = clips.front().clip->name();
    animatorinfo = current_animation;
    // The match is exact and case-sensitive: "Walk" does not equal "walk".
    return current_animation == animName;
}

} // namespace Kel
