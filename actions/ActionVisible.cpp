/*
 * Shows or hides an object by switching a single component on it, then optionally the renderers
 * below it. AssignValues resolves the object and Run acts on the result, finishing in one call.
 */
#include "actions/ActionVisible.h"

#include "actionlists/ActionFields.h"
#include "cameras/LimitVisibility.h"
#include "platform/Canvas.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVisible, "ActionVisible")

void ActionVisible::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "obToAffect", obToAffect);
    visitor.Field("affectChildren", affectChildren);
    ActionFields::Enum(visitor, "visState", visState);
}

void ActionVisible::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeObToAffect = AssignFile(parameters, parameterID, constantID, obToAffect.Get());
}

float ActionVisible::Run() {
    Ostra::SceneObject* object = runtimeObToAffect.Get();
    // Covers both an object that was not resolved and a Run without AssignValues before it.
    if (object == nullptr) return 0.0f;
    const bool visible = visState == VisState::Visible;
    // Only the first component found is switched. LimitVisibility comes first and is given a lock
    // instead of having the renderer set directly; a Canvas is reached only if there is no
    // Renderer either.
    if (LimitVisibility* limit = object->GetComponent<LimitVisibility>())
        limit->isLockedOff = !visible;
    else if (Ostra::Renderer* renderer = object->GetComponent<Ostra::Renderer>())
        renderer->SetEnabled(visible);
    else if (Ostra::UI::Canvas* canvas = object->GetComponent<Ostra::UI::Canvas>())
        canvas->SetEnabled(visible);
    // Independent of the branch taken above. Only renderers are set here, not any Canvas or
    // LimitVisibility on a child.
    if (affectChildren)
        for (Ostra::Renderer* renderer : object->GetComponentsInChildren<Ostra::Renderer>(true))
            renderer->SetEnabled(visible);
    return 0.0f;
}

std::shared_ptr<ActionVisible> ActionVisible::CreateNew(Ostra::SceneObject* objectToAffect,
                                                        VisState newVisiblityState, bool affectChildren) {
    // Sets the authored reference only, so AssignValues has to run before the action has any
    // effect.
    auto action = Action::CreateNew<ActionVisible>();
    action->obToAffect = objectToAffect;
    action->visState = newVisiblityState;
    action->affectChildren = affectChildren;
    return action;
}

} // namespace Kel
