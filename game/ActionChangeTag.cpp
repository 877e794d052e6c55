/*
 * Retags either one referenced object or all objects found with a given tag, depending on
 * whatChange. Each mode reads its own field, sceneObject or oldTag, and ignores the other; newTag
 * serves both.
 */
#include "game/ActionChangeTag.h"

#include "actionlists/ActionFields.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionChangeTag, "ActionChangeTag")

ActionChangeTag::ActionChangeTag() {
    category = ActionCategory::Custom;
    title = "Change Tag";
    description = "Change Object Tag";
    isDisplayed = true;
}

void ActionChangeTag::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "whatChange", whatChange);
    ActionFields::Object(visitor, "sceneObject", sceneObject);
    ActionFields::Text(visitor, "oldTag", oldTag);
    ActionFields::Text(visitor, "newTag", newTag);
}

float ActionChangeTag::Run() {
    if (whatChange == TagObject::byTag) {
        // If no object has the old tag, the loop does nothing and no warning is logged, unlike the
        // unset object below.
        for (Ostra::SceneObject* tagged : Ostra::SceneObject::FindObjectsWithTag(oldTag))
            tagged->SetTag(newTag);
        return 0.0f;
    }
    if (Ostra::SceneObject* target = sceneObject.Get())
        target->SetTag(newTag);
    else
        LogWarning("No object is set to change the tag of.");
    return 0.0f;
}

} // namespace Kel
