/*
 * Gives a character an object to hold, either by attaching it to a hand or by steering the hand's
 * IK limb. AssignValues picks the character, the object and the angles, making a new instance if
 * the object is a template. Run and Skip both go through Hold and differ only in whether IK
 * changes happen at once. Neither makes the action list wait.
 */
#include "actions/ActionCharHold.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "characters/AnimEngine.h"
#include "characters/Char.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCharHold, "ActionCharHold")

std::string ActionCharHold::Description() const {
    return "Parents a SceneObject to a Character's hand Transform, as chosen in the Character's inspector. "
           "The local "
           "transforms of the SceneObject will be cleared. Note that this action only works with 3D "
           "characters.";
}

void ActionCharHold::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("objectToHoldParameterID", objectToHoldParameterID);
    visitor.Field("_charID", _charID);
    visitor.Field("objectToHoldID", objectToHoldID);
    ActionFields::Object(visitor, "objectToHold", objectToHold);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    ActionFields::Object(visitor, "_char", _char);
    ActionFields::Vector(visitor, "localEulerAngles", localEulerAngles);
    visitor.Field("localEulerAnglesParameterID", localEulerAnglesParameterID);
    ActionFields::Object(visitor, "loadedObject", loadedObject);
    ActionFields::Enum(visitor, "charHoldMethod", charHoldMethod);
    ActionFields::Enum(visitor, "ikHoldMethod", ikHoldMethod);
    ActionFields::Enum(visitor, "hand", hand);
    Ostra::CurveField(visitor, "ikTransitionCurve", ikTransitionCurve);
}

void ActionCharHold::AssignValues(std::vector<ActionParameter>* parameters) {
    // The fallback passed is null, so a null result means that neither the parameter nor the ID
    // gave an object, and objectToHold is tried next.
    Ostra::SceneObject* fromParameter = AssignFile(parameters, objectToHoldParameterID, objectToHoldID,
                                                   static_cast<Ostra::SceneObject*>(nullptr));
    if (fromParameter != nullptr) {
        loadedObject = fromParameter;
    } else if (const auto* asTemplate = dynamic_cast<const Ostra::Template*>(objectToHold.Get())) {
        loadedObject = asTemplate->Instantiate();
    } else {
        // The cast gives null for an empty reference or another kind of object, which leaves
        // loadedObject null.
        loadedObject = dynamic_cast<Ostra::SceneObject*>(objectToHold.Get());
    }
    // The -1 fills the place of a character parameter ID, which this action does not have; only
    // the player can come from a parameter.
    runtimeChar =
        ActionLookup::Character(parameters, isPlayer, playerID, playerParameterID, -1, _charID, _char.Get());
    localEulerAngles = AssignVector3(parameters, localEulerAnglesParameterID, localEulerAngles);
}

// The skipping flag matters only to the IK branch; attaching to the hand is the same in both
// cases.
void ActionCharHold::Hold(bool skipping) {
    Char* character = runtimeChar.Get();
    if (character == nullptr) {
        LogWarning("No character assigned!");
        return;
    }
    AnimEngine* engine = character->GetAnimEngine();
    if (engine == nullptr || !engine->ActionCharHoldPossible()) return;
    Ostra::SceneObject* object = loadedObject.Get();
    if (charHoldMethod == CharHoldMethod::MoveHandWithIK) {
        if (!engine->IKEnabled()) return;
        // Only SetTarget needs an object. Both ways of releasing work with none, so they must get
        // past this check.
        if (object == nullptr && ikHoldMethod == IKHoldMethod::SetTarget) return;
        // Taken by reference so that the changes land in the character's own controller. Every
        // value of hand other than Right selects the left one.
        IKLimbController& limb =
            hand == Hand::Right ? character->rightHandIKController : character->leftHandIKController;
        switch (ikHoldMethod) {
        case IKHoldMethod::SetTarget:
            // The limb is given the addresses of the object's transform and of this action's
            // curve, so both must outlive its use of them.
            limb.AddTarget(&object->transform(), &ikTransitionCurve, skipping);
            break;
        case IKHoldMethod::Release:
            // Run passes false here and Skip passes true, so while skipping, Release has the same
            // effect as ReleaseInstantly.
            limb.Clear(skipping);
            break;
        case IKHoldMethod::ReleaseInstantly:
            limb.Clear(true);
            break;
        }
        return;
    }
    // Local angles are measured against the parent, so they are set only once HoldObject has
    // reported success.
    if (character->HoldObject(object, hand)) object->transform().SetLocalEulerAngles(localEulerAngles);
}

float ActionCharHold::Run() {
    Hold(false);
    return 0.0f;
}

void ActionCharHold::Skip() {
    Hold(true);
}

// charHoldMethod stays at ParentObjectToHand; for IK, the caller changes the fields of the
// returned action before it runs.
std::shared_ptr<ActionCharHold> ActionCharHold::CreateNew(Char* character, Ostra::Object* objectToHold,
                                                          Hand handToUse, Ostra::Vector3 localEulerAngles) {
    auto action = Action::CreateNew<ActionCharHold>();
    action->_char = character;
    action->objectToHold = objectToHold;
    action->hand = handToUse;
    action->localEulerAngles = localEulerAngles;
    return action;
}

} // namespace Kel
