/*
 * Answers whether an object is shown, from the fade level first and the renderer second.
 * AssignValues resolves the object that CheckCondition then looks at.
 */
#include "actions/ActionVisibleCheck.h"

#include "actionlists/ActionFields.h"
#include "characters/SpriteFader.h"
#include "core/KelDebug.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVisibleCheck, "ActionVisibleCheck")

void ActionVisibleCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "obToAffect", obToAffect);
    ActionFields::Enum(visitor, "checkVisState", checkVisState);
}

void ActionVisibleCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeObToAffect = AssignFile(parameters, parameterID, constantID, obToAffect.Get());
}

bool ActionVisibleCheck::CheckCondition() {
    Ostra::SceneObject* object = runtimeObToAffect.Get();
    // An unresolved object counts as not visible, and no warning is given.
    if (object == nullptr) return false;
    // Fully faded out counts as hidden in both modes, even while the renderer is still enabled. An
    // alpha of 0.1 passes on to the renderer check.
    if (const SpriteFader* fader = object->GetComponent<SpriteFader>();
        fader != nullptr && fader->GetAlpha() <= 0.0f)
        return false;
    if (const Ostra::Renderer* renderer = object->GetComponent<Ostra::Renderer>()) {
        if (checkVisState == CheckVisState::InScene) return renderer->enabled();
        if (checkVisState == CheckVisState::InCamera) return renderer->isVisible();
    }
    // Reached when there is no renderer, as both check states return above. The answer is then
    // false.
    KelDebug::LogWarning("Cannot check visibility of " + object->name() + " as it has no renderer component",
                         object);
    return false;
}

std::shared_ptr<ActionVisibleCheck> ActionVisibleCheck::CreateNew(Ostra::SceneObject* objectToCheck,
                                                                  CheckVisState visibilityToCheck) {
    // The object goes into the authored field, so the check gives false until AssignValues has
    // copied it across.
    auto action = Action::CreateNew<ActionVisibleCheck>();
    action->obToAffect = objectToCheck;
    action->checkVisState = visibilityToCheck;
    return action;
}

} // namespace Kel
