/*
 * Applies a numbered preset either to the list's local variables or to the global ones.
 * AssignValues settles the preset ID first, and Run then passes it to the holder of the variables,
 * doing nothing if that holder is missing.
 */
#include "actions/ActionVarPreset.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "core/KickStarter.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeVariables.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVarPreset, "ActionVarPreset")

void ActionVarPreset::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "location", location);
    visitor.Field("presetID", presetID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("ignoreOptionLinked", ignoreOptionLinked);
}

void ActionVarPreset::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionVarPreset::AssignValues(std::vector<ActionParameter>* parameters) {
    // The result goes to a separate field, so presetID keeps its entered value from run to run.
    runtimePresetID = AssignVariableID(parameters, parameterID, presetID);
}

float ActionVarPreset::Run() {
    // A Local location counts only outside an asset file; in one, the global variables are
    // assigned instead.
    if (location == VariableLocation::Local && !isAssetFile) {
        if (LocalVariables* locals = localVariables.Get()) locals->AssignFromPreset(runtimePresetID);
        return 0.0f;
    }
    // ignoreOptionLinked reaches only this global branch.
    if (RuntimeVariables* globals = KickStarter::runtimeVariables())
        globals->AssignFromPreset(runtimePresetID, ignoreOptionLinked);
    return 0.0f;
}

std::shared_ptr<ActionVarPreset> ActionVarPreset::CreateNew_Global(int presetID) {
    auto action = Action::CreateNew<ActionVarPreset>();
    action->location = VariableLocation::Global;
    action->presetID = presetID;
    return action;
}

std::shared_ptr<ActionVarPreset> ActionVarPreset::CreateNew_Local(int presetID) {
    auto action = Action::CreateNew<ActionVarPreset>();
    action->location = VariableLocation::Local;
    action->presetID = presetID;
    return action;
}

} // namespace Kel
