/*
 * Evaluates a test on one variable and turns the answer into an output index. AssignParentList
 * stores the list's local variables, AssignValues then looks up the tested variable and the
 * right-hand side, and GetNextOutputIndex stops if either lookup failed before it hands both to
 * CheckCondition. There the type of the tested variable decides which entered field and which
 * condition apply. A null right-hand variable stands for the entered value. The factories at the
 * end build checks against an entered value.
 */
#include "actions/ActionVarCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/FiniteFloatParameter.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "core/ConstantID.h"
#include "core/KelGame.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"
#include "platform/StringUtil.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVarCheck, "ActionVarCheck")

std::string ActionVarCheck::Description() const {
    return "Queries the value of both Global and Local Variables declared in the Variables Manager. "
           "Variables can "
           "be compared with a fixed value, or with the values of other Variables.";
}

// The runtime pointers and localVariables are not visited, so whatever reads these fields back
// must still run AssignParentList and AssignValues before a check.
void ActionVarCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("variableID", variableID);
    visitor.Field("variableNumber", variableNumber);
    visitor.Field("checkParameterID", checkParameterID);
    ActionFields::Enum(visitor, "getVarMethod", getVarMethod);
    visitor.Field("compareVariableID", compareVariableID);
    visitor.Field("intValue", intValue);
    visitor.Field("floatValue", floatValue);
    ActionFields::Enum(visitor, "intCondition", intCondition);
    visitor.Field("isAdditive", isAdditive);
    ActionFields::Enum(visitor, "boolValue", boolValue);
    ActionFields::Enum(visitor, "boolCondition", boolCondition);
    ActionFields::Text(visitor, "stringValue", stringValue);
    visitor.Field("checkCase", checkCase);
    ActionFields::Vector(visitor, "vector3Value", vector3Value);
    ActionFields::Enum(visitor, "vectorCondition", vectorCondition);
    ActionFields::Object(visitor, "sceneObjectValue", sceneObjectValue);
    ActionFields::Object(visitor, "ostraObjectValue", ostraObjectValue);
    ActionFields::Enum(visitor, "location", location);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
    ActionFields::Object(visitor, "compareVariables", compareVariables);
    visitor.Field("compareVariablesConstantID", compareVariablesConstantID);
}

// Has to run before AssignValues, which passes this reference to the lookups of both the tested
// and the compared variable.
void ActionVarCheck::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionVarCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    // The variable's type is not consulted until CheckCondition, so each kind of entered value is
    // worked out here. Plain values are written back into their own fields, while the two object
    // results go to runtime fields and leave the entered references as they were.
    intValue = AssignInteger(parameters, checkParameterID, intValue);
    boolValue = AssignBoolean(parameters, checkParameterID, boolValue);
    floatValue = AssignFiniteFloat(*this, parameters, checkParameterID, floatValue);
    vector3Value = AssignVector3(parameters, checkParameterID, vector3Value);
    stringValue = AssignString(parameters, checkParameterID, stringValue);
    // This lookup uses intValue, so it has to follow the assignment of intValue above.
    Ostra::SceneObject* byIdentity = AssignFile(intValue, sceneObjectValue.Get());
    runtimeSceneObjectValue = VariableTargets::SceneObjectFrom(parameters, checkParameterID, byIdentity);
    runtimeOstraObjectValue =
        AssignObject<Ostra::Object>(parameters, checkParameterID, ostraObjectValue.Get());

    Variables* component =
        VariableTargets::Component(location, parameters, parameterID, variablesConstantID, variables.Get());
    runtimeVariable = VariableTargets::Resolve(location, variableID, parameters, parameterID,
                                               localVariables.Get(), isAssetFile, component);

    // Clears the pointer from an earlier run, so that EnteredValue leaves it null and
    // CheckCondition falls back to the entered fields.
    runtimeCompareVariable = nullptr;
    const int compareID = AssignVariableID(parameters, checkParameterID, compareVariableID);
    switch (getVarMethod) {
    case GetVarMethod::EnteredValue:
        break;
    case GetVarMethod::GlobalVariable:
        runtimeCompareVariable = GlobalVariables::GetVariable(compareID, true);
        break;
    case GetVarMethod::LocalVariable:
        runtimeCompareVariable = LocalVariables::GetVariable(compareID, localVariables.Get());
        break;
    case GetVarMethod::ComponentVariable: {
        Variables* compareComponent =
            AssignFile<Variables>(compareVariablesConstantID, compareVariables.Get());
        GVar* found =
            compareComponent != nullptr ? compareComponent->GetVariable(compareVariableID) : nullptr;
        // A parameter of the ComponentVariable type supplies the variable itself and so overrides
        // the one found through compareVariables and compareVariableID.
        const ActionParameter* parameter = GetParameterWithID(parameters, checkParameterID);
        runtimeCompareVariable =
            parameter != nullptr && parameter->parameterType == ParameterType::ComponentVariable
                ? parameter->GetVariable()
                : found;
        break;
    }
    }
}

namespace {

const char* MethodName(GetVarMethod method) {
    switch (method) {
    case GetVarMethod::GlobalVariable:
        return "GlobalVariable";
    case GetVarMethod::LocalVariable:
        return "LocalVariable";
    case GetVarMethod::ComponentVariable:
        return "ComponentVariable";
    case GetVarMethod::EnteredValue:
        break;
    }
    return "EnteredValue";
}

// Turns an equality result into the answer to the condition: with equal false, EqualTo gives false
// and any other condition gives true.
bool TestBool(BoolCondition condition, bool equal) {
    return condition == BoolCondition::EqualTo ? equal : !equal;
}

} // namespace

int ActionVarCheck::GetNextOutputIndex() {
    // This comes first because CheckCondition reads a null compare as a request for the entered
    // value. Without it, an Integer check against a missing global variable would quietly be
    // tested against intValue.
    if (getVarMethod != GetVarMethod::EnteredValue && runtimeCompareVariable == nullptr) {
        LogWarning(
            std::string("The 'Variable: Check' Action halted the ActionList because it cannot find the ") +
            MethodName(getVarMethod) + " to compare with.");
        return -1;
    }
    if (runtimeVariable == nullptr) {
        LogWarning(
            std::string("The 'Variable: Check' Action halted the ActionList because it cannot find the ") +
            VariableLocationName(location) + " Variable with an ID of " + std::to_string(variableID));
        return -1;
    }
    // A condition that holds takes output 0 and one that fails takes output 1, while -1 above is
    // kept for a variable that could not be found.
    return CheckCondition(runtimeVariable, runtimeCompareVariable) ? 0 : 1;
}

bool ActionVarCheck::CheckSceneObjects(Ostra::SceneObject* a, Ostra::SceneObject* b) const {
    if (boolCondition == BoolCondition::NotEqualTo) return a != b;
    // Two empty references count as equal here, so when the next line finds a null, only one side
    // is empty.
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    const ConstantID* idA = a->GetComponent<ConstantID>();
    const ConstantID* idB = b->GetComponent<ConstantID>();
    // Different objects still match when both carry a ConstantID with the same number other than
    // 0. Two IDs of 25 match, while two IDs of 0 do not, as 0 is not accepted as an identity.
    return idA != nullptr && idB != nullptr && idA->constantID != 0 && idA->constantID == idB->constantID;
}

bool ActionVarCheck::CheckCondition(GVar* variable, GVar* compare) {
    if (variable == nullptr) {
        LogWarning("Cannot check state of variable since it cannot be found!");
        return false;
    }
    // Both sides are read through the accessor chosen by the type of the tested variable, so a
    // compare of another type cannot be used. An Integer against a Float logs the warning and
    // gives false.
    if (compare != nullptr && compare->type != variable->type) {
        LogWarning("Cannot compare " + variable->label + " and " + compare->label +
                   " as they are not the same type!");
        return false;
    }
    switch (variable->type) {
    case VariableType::Boolean:
        return TestBool(boolCondition,
                        variable->IntegerValue() ==
                            (compare != nullptr ? compare->IntegerValue() : static_cast<int>(boolValue)));
    case VariableType::Integer:
    case VariableType::PopUp:
        return TestIntCondition(intCondition, variable->IntegerValue(),
                                compare != nullptr ? compare->IntegerValue() : intValue);
    case VariableType::String: {
        std::string own = variable->TextValue();
        std::string other = compare != nullptr ? compare->TextValue() : KelGame::ConvertTokens(stringValue);
        if (!checkCase) {
            // Both sides are local copies, so lowering them leaves the variables alone. With
            // checkCase off, Door and DOOR are equal.
            own = Ostra::StringUtil::ToLower(own);
            other = Ostra::StringUtil::ToLower(other);
        }
        return TestBool(boolCondition, own == other);
    }
    case VariableType::Float:
        return TestFloatCondition(intCondition, variable->FloatValue(),
                                  compare != nullptr ? compare->FloatValue() : floatValue);
    case VariableType::Vector3: {
        const Ostra::Vector3 own = variable->Vector3Value();
        if (compare == nullptr) {
            if (vectorCondition == VectorCondition::EqualTo) return own == vector3Value;
            // For a condition other than EqualTo the length is tested against floatValue, not
            // vector3Value: (3, 4, 0) has length 5 and passes a limit of 4.5.
            return own.magnitude() > floatValue;
        }
        if (vectorCondition == VectorCondition::EqualTo) return own == compare->Vector3Value();
        // Lengths are never negative, so their squares sort the same way and no square root is
        // needed: (3, 4, 0) against (0, 0, 4) compares 25 with 16 and gives true.
        return own.sqrMagnitude() > compare->Vector3Value().sqrMagnitude();
    }
    case VariableType::SceneObject:
        return CheckSceneObjects(variable->SceneObjectValue(), compare != nullptr
                                                                   ? compare->SceneObjectValue()
                                                                   : runtimeSceneObjectValue.Get());
    case VariableType::OstraObject:
        return TestBool(boolCondition,
                        variable->OstraObjectValue() == (compare != nullptr ? compare->OstraObjectValue()
                                                                            : runtimeOstraObjectValue.Get()));
    }
    return false;
}

// Shared body of the factories. getVarMethod keeps its default of EnteredValue, so the new action
// compares with checkValue, and SetEnteredValue has to accept each type listed below. The variable
// itself is looked up later, by AssignValues.
template <class T>
std::shared_ptr<ActionVarCheck> ActionVarCheck::Make(VariableLocation location, Variables* variables,
                                                     int variableID, T checkValue) {
    auto action = Action::CreateNew<ActionVarCheck>();
    action->location = location;
    action->variables = variables;
    action->variableID = variableID;
    SetEnteredValue(*action, checkValue);
    return action;
}

// One use defines the Global, Local and Component factory for a single value type, so the list
// below must stay in step with the overloads declared in the class.
#define KEL_VAR_CHECK_FACTORIES(Type)                                                                        \
    std::shared_ptr<ActionVarCheck> ActionVarCheck::CreateNew_Global(int variableID, Type checkValue) {      \
        return Make(VariableLocation::Global, nullptr, variableID, checkValue);                              \
    }                                                                                                        \
    std::shared_ptr<ActionVarCheck> ActionVarCheck::CreateNew_Local(int variableID, Type checkValue) {       \
        return Make(VariableLocation::Local, nullptr, variableID, checkValue);                               \
    }                                                                                                        \
    std::shared_ptr<ActionVarCheck> ActionVarCheck::CreateNew_Component(Variables* variables,                \
                                                                        int variableID, Type checkValue) {   \
        return Make(VariableLocation::Component, variables, variableID, checkValue);                         \
    }
KEL_VAR_CHECK_FACTORIES(int)
KEL_VAR_CHECK_FACTORIES(float)
KEL_VAR_CHECK_FACTORIES(bool)
KEL_VAR_CHECK_FACTORIES(Ostra::Vector3)
KEL_VAR_CHECK_FACTORIES(const std::string&)
KEL_VAR_CHECK_FACTORIES(const char*)
#undef KEL_VAR_CHECK_FACTORIES

} // namespace Kel
