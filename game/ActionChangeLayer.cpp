/*
 * Writes a number into the sorting order of the referenced object's sprite renderer. Run fetches
 * the renderer from the object each time, so whatever rend held before a run is never used.
 */
#include "game/ActionChangeLayer.h"

#include "actionlists/ActionFields.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionChangeLayer, "ActionChangeLayer")

ActionChangeLayer::ActionChangeLayer() {
    category = ActionCategory::Custom;
    title = "Change Layer";
    description = "Change Object Layer";
    isDisplayed = true;
}

void ActionChangeLayer::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Object(visitor, "sceneObject", sceneObject);
    visitor.Field("myLayer", myLayer);
}

float ActionChangeLayer::Run() {
    Ostra::SceneObject* target = sceneObject.Get();
    rend = target != nullptr ? target->GetComponent<Ostra::SpriteRenderer>() : nullptr;
    // One test covers both failures, an unset object and an object without a sprite renderer; the
    // message then tells them apart, and target may be null here.
    if (!rend) {
        LogWarning(target == nullptr ? "No object is set to change the layer of."
                                     : "'" + target->name() + "' has no sprite renderer.",
                   target);
        return 0.0f;
    }
    rend->sortingOrder = myLayer;
    return 0.0f;
}

} // namespace Kel
