/*
 * Copies an object's position, rotation or scale into a Vector3 variable as it stands when Run is
 * called. AssignParentList provides the local variables, and AssignValues uses them to find the
 * variable along with the object to read. Run checks both, writes the chosen value and then
 * uploads the variable. Later movement of the object is not followed; another Run is needed to
 * record it.
 */
#include "actions/ActionTransformRecord.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "characters/Player.h"
#include "gamedata/Variables.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTransformRecord, "ActionTransformRecord")

void ActionTransformRecord::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Object(visitor, "obToRead", obToRead);
    visitor.Field("obToReadParameterID", obToReadParameterID);
    visitor.Field("obToReadConstantID", obToReadConstantID);
    ActionFields::Enum(visitor, "transformRecordType", transformRecordType);
    ActionFields::Enum(visitor, "transformLocation", transformLocation);
    ActionFields::Enum(visitor, "variableLocation", variableLocation);
    visitor.Field("variableID", variableID);
    visitor.Field("variableParameterID", variableParameterID);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
}

void ActionTransformRecord::AssignParentList(ActionList* actionList) {
    // Must precede AssignValues, where the pointer takes part in resolving the variable.
    localVariables = ListLocalVariables(actionList);
    Action::AssignParentList(actionList);
}

void ActionTransformRecord::AssignValues(std::vector<ActionParameter>* parameters) {
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, obToReadParameterID);
        // For a player, the scene object behind it is recorded. The null test comes first because
        // sceneObject() is called through the pointer.
        runtimeObToRead = player != nullptr ? &player->sceneObject() : nullptr;
    } else {
        runtimeObToRead = AssignFile(parameters, obToReadParameterID, obToReadConstantID, obToRead.Get());
    }
    // Resolved before the variable because the next call takes this component as an argument. It
    // is also kept for the upload in Run.
    runtimeVariables = VariableTargets::Component(variableLocation, parameters, variableParameterID,
                                                  variablesConstantID, variables.Get());
    runtimeVariable = VariableTargets::Resolve(variableLocation, variableID, parameters, variableParameterID,
                                               localVariables, isAssetFile, runtimeVariables.Get());
}

float ActionTransformRecord::Run() {
    Ostra::SceneObject* object = runtimeObToRead.Get();
    // If either the object or the variable was not found, the action ends quietly and nothing is
    // written.
    if (object == nullptr || runtimeVariable == nullptr) return 0.0f;
    // A variable of another type is left untouched, and the warning names the object and the
    // variable so the wrong setting can be traced.
    if (runtimeVariable->type != VariableType::Vector3) {
        LogWarning("Cannot record the transform of " + object->name() + " in variable " +
                   std::to_string(runtimeVariable->id) + " (" + runtimeVariable->label +
                   ") as it is not a Vector3.");
        return 0.0f;
    }
    const Ostra::Transform& transform = object->transform();
    // One flag picks the space for all three kinds of value. With Local and Rotation, for
    // instance, localEulerAngles() is stored.
    const bool global = transformLocation == GlobalLocal::Global;
    switch (transformRecordType) {
    case TransformRecordType::Position:
        runtimeVariable->SetVector3Value(global ? transform.position() : transform.localPosition());
        break;
    case TransformRecordType::Rotation:
        // Rotation is stored as three angles, since the variable holds a Vector3 and not a
        // quaternion.
        runtimeVariable->SetVector3Value(global ? transform.eulerAngles() : transform.localEulerAngles());
        break;
    case TransformRecordType::Scale:
        runtimeVariable->SetVector3Value(global ? transform.lossyScale() : transform.localScale());
        break;
    }
    // Comes after the switch so that the new value is the one uploaded. It gets the same location
    // and component that were used to find the variable.
    runtimeVariable->Upload(variableLocation, runtimeVariables.Get());
    return 0.0f;
}

std::shared_ptr<ActionTransformRecord>
ActionTransformRecord::CreateNew(Ostra::SceneObject* objectToRecord, TransformRecordType recordType,
                                 bool inWorldSpace, VariableLocation variableLocation, int variableID,
                                 Variables* variables) {
    auto action = Action::CreateNew<ActionTransformRecord>();
    action->obToRead = objectToRecord;
    action->transformRecordType = recordType;
    // The boolean maps onto the two-way setting that Run tests: true gives Global, false gives
    // Local.
    action->transformLocation = inWorldSpace ? GlobalLocal::Global : GlobalLocal::Local;
    action->variableLocation = variableLocation;
    action->variableID = variableID;
    // May be left null, as it is by default; AssignValues then passes that null on to the
    // component lookup.
    action->variables = variables;
    return action;
}

} // namespace Kel
