/*
 * Puts all objects with one tag on the same spot, the marker's position, without spacing them out.
 * Without a marker Run logs a warning and moves nothing; a tag that no object has leaves the loop
 * empty.
 */
#include "game/ActionTransformByTag.h"

#include "actionlists/ActionFields.h"
#include "characters/Marker.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTransformByTag, "ActionTransformByTag")

ActionTransformByTag::ActionTransformByTag() {
    category = ActionCategory::Object;
    title = "Teleport By Tag";
    description = "Teleport all object with given Tag.";
    isDisplayed = true;
}

void ActionTransformByTag::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "myTag", myTag);
    ActionFields::Object(visitor, "MyMarker", MyMarker);
}

float ActionTransformByTag::Run() {
    const Marker* marker = MyMarker.Get();
    if (marker == nullptr) {
        LogWarning("No marker is set to move the objects tagged '" + myTag + "' to.");
        return 0.0f;
    }
    // Copied before the loop, so every object gets the same point even if moving one of them
    // carries the marker along.
    const Ostra::Vector3 position = marker->Position();
    for (Ostra::SceneObject* tagged : Ostra::SceneObject::FindObjectsWithTag(myTag))
        if (!tagged->IsBeingDestroyed()) tagged->transform().SetPosition(position);
    return 0.0f;
}

} // namespace Kel
