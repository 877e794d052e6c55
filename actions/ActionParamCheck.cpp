/*
 * Compares one parameter of an action list with a fixed value or with a second parameter of the
 * same list, and branches on the result. AssignValues must run first, as it finds both parameters.
 * GetNextOutputIndex then looks up the compared ID for the types that name an item, variable or
 * document, and CheckCondition does the comparison by parameter type. The factories at the end
 * build the action for the own list, a scene list or an asset.
 */
#include "actions/ActionParamCheck.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actions/ListTargets.h"
#include "core/ConstantID.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"
#include "platform/Mathf.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionParamCheck, "ActionParamCheck")

void ActionParamCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "actionListSource", actionListSource);
    ActionFields::Asset(visitor, "actionListAsset", actionListAsset);
    ActionFields::Object(visitor, "actionList", actionList);
    visitor.Field("actionListConstantID", actionListConstantID);
    visitor.Field("parameterID", parameterID);
    visitor.Field("compareParameterID", compareParameterID);
    visitor.Field("checkOwn", checkOwn);
    visitor.Field("intValue", intValue);
    visitor.Field("floatValue", floatValue);
    ActionFields::Enum(visitor, "intCondition", intCondition);
    ActionFields::Text(visitor, "stringValue", stringValue);
    ActionFields::Vector(visitor, "vector3Value", vector3Value);
    ActionFields::Enum(visitor, "boolValue", boolValue);
    ActionFields::Enum(visitor, "boolCondition", boolCondition);
    ActionFields::Enum(visitor, "vectorCondition", vectorCondition);
    visitor.Field("compareVariableID", compareVariableID);
    ActionFields::Object(visitor, "compareVariables", compareVariables);
    ActionFields::Object(visitor, "compareObject", compareObject);
    visitor.Field("compareObjectConstantID", compareObjectConstantID);
    ActionFields::Object(visitor, "compareOstraObject", compareOstraObject);
    ActionFields::Enum(visitor, "sceneObjectCompareType", sceneObjectCompareType);
}

void ActionParamCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    _parameter = nullptr;
    _compareParameter = nullptr;
    // Only the component variable lookup fills this again, so without the reset a component from
    // an earlier run would stay in place.
    runtimeCompareVariables = nullptr;
    // Both parameters are searched for in this one list. When another list is checked, the
    // compared parameter comes from that list too, not from the running one.
    std::vector<ActionParameter>* searched =
        checkOwn ? parameters
                 : ListTargets::ParametersOf(actionListSource, actionListAsset.get(),
                                             AssignFile<ActionList>(actionListConstantID, actionList.Get()));
    _parameter = GetParameterWithID(searched, parameterID);
    _compareParameter = GetParameterWithID(searched, compareParameterID);
    // A parameter compared with itself would tell nothing. If both IDs are 2, for example, the
    // second is dropped and the fixed value is used instead.
    if (_compareParameter == _parameter) _compareParameter = nullptr;
    // This is the object from the action's own fields; CheckSceneObject replaces it when the
    // compared parameter holds a scene object.
    runtimeCompareObject = AssignFile(compareObjectConstantID, compareObject.Get());
}

// Returns 0 when the condition holds, 1 when it does not, and -1 when there is no parameter to
// check or no ID to compare with.
int ActionParamCheck::GetNextOutputIndex() {
    if (_parameter == nullptr) return -1;
    // The result of the last lookup is cleared, so an ID found in an earlier run cannot match when
    // this lookup fails.
    comparedFound = false;
    comparedID = -1;
    const ParameterType type = _parameter->parameterType;
    // These types are compared by the ID of something that must exist, so it is looked up first.
    // The other types carry their value directly and go straight to CheckCondition.
    const bool comparesWithID = type == ParameterType::InventoryItem ||
                                type == ParameterType::GlobalVariable ||
                                type == ParameterType::LocalVariable || type == ParameterType::Document ||
                                type == ParameterType::ComponentVariable;
    if (comparesWithID) {
        // An ID of -1 stands for nothing chosen, and the lookup is not tried.
        if (compareVariableID == -1) return -1;
        switch (type) {
        case ParameterType::InventoryItem: {
            const auto manager = KickStarter::inventoryManager();
            // An ID without an item, or a missing manager, leaves comparedFound false. The
            // comparison with the fixed ID then fails and output 1 is taken.
            if (const InvItem* item = manager ? manager->GetItem(compareVariableID) : nullptr) {
                comparedFound = true;
                comparedID = item->id;
            }
            break;
        }
        case ParameterType::GlobalVariable:
            if (const GVar* variable = GlobalVariables::GetVariable(compareVariableID, true)) {
                comparedFound = true;
                comparedID = variable->id;
            }
            break;
        case ParameterType::LocalVariable:
            // In an asset file no local variable is looked up, so a comparison with the fixed ID
            // fails there.
            if (const GVar* variable =
                    isAssetFile ? nullptr : LocalVariables::GetVariable(compareVariableID)) {
                comparedFound = true;
                comparedID = variable->id;
            }
            break;
        case ParameterType::Document: {
            const auto manager = KickStarter::inventoryManager();
            if (const Document* document = manager ? manager->GetDocument(compareVariableID) : nullptr) {
                comparedFound = true;
                comparedID = document->ID;
            }
            break;
        }
        // Of the types let in above, only ComponentVariable is left for this case.
        default: {
            // The component is found through compareObjectConstantID, the same field that serves
            // the compared scene object. It is kept because CheckCondition compares the component
            // as well as the ID.
            runtimeCompareVariables = AssignFile<Variables>(compareObjectConstantID, compareVariables.Get());
            if (Variables* component = runtimeCompareVariables.Get())
                if (const GVar* variable = component->GetVariable(compareVariableID)) {
                    comparedFound = true;
                    comparedID = variable->id;
                }
            break;
        }
        }
    }
    return CheckCondition() ? 0 : 1;
}

namespace {

// Any condition other than EqualTo inverts the result.
bool TestBool(BoolCondition condition, bool equal) {
    return condition == BoolCondition::EqualTo ? equal : !equal;
}

// Returns the parameter only if it exists and has the wanted type. A compared parameter of another
// type thus counts as none, and the caller falls back to the fixed value.
const ActionParameter* OfType(const ActionParameter* parameter, ParameterType type) {
    return parameter != nullptr && parameter->parameterType == type ? parameter : nullptr;
}

} // namespace

// Compares by plain ID or by object. In object mode a match of either the object or a constant ID
// other than 0 is enough.
bool ActionParamCheck::CheckSceneObject(const ActionParameter& parameter) {
    if (sceneObjectCompareType == SceneObjectCompareType::ConstantID) {
        // The compared parameter has to be an Integer here, not a scene object, because a number
        // is compared with the ID that the checked parameter holds.
        const ActionParameter* other = OfType(_compareParameter, ParameterType::Integer);
        return parameter.intValue == (other != nullptr ? other->intValue : intValue);
    }
    if (const ActionParameter* other = OfType(_compareParameter, ParameterType::SceneObject)) {
        // The ID and the object are replaced together, so the tests below do not mix one
        // parameter's object with another's ID.
        compareObjectConstantID = other->intValue;
        runtimeCompareObject = other->sceneObject;
    }
    Ostra::SceneObject* compared = runtimeCompareObject.Get();
    if (compared != nullptr && compared == parameter.sceneObject.Get()) return true;
    // Zero is left out because it means no ID: two different objects without one would otherwise
    // count as equal.
    if (compareObjectConstantID != 0 && compareObjectConstantID == parameter.intValue) return true;
    // With nothing to compare with, the check asks whether the parameter is empty as well.
    if (compared == nullptr) return parameter.sceneObject.Get() == nullptr;
    return false;
}

// For the types with an ID and no compared parameter this relies on comparedFound and comparedID,
// which GetNextOutputIndex fills just before the call.
bool ActionParamCheck::CheckCondition() {
    if (_parameter == nullptr) {
        LogWarning("Cannot check state of variable since it cannot be found!");
        return false;
    }
    const ActionParameter& parameter = *_parameter;
    // Set only when the compared parameter has the same type as the checked one. Most cases below
    // prefer it to the fixed value of the action.
    const ActionParameter* sameType = OfType(_compareParameter, parameter.parameterType);
    switch (parameter.parameterType) {
    case ParameterType::SceneObject:
        return CheckSceneObject(parameter);
    case ParameterType::InventoryItem:
    case ParameterType::GlobalVariable:
    case ParameterType::LocalVariable:
    case ParameterType::Document:
        // Two parameters are compared by their IDs alone, whether or not the looked up ID was
        // found.
        if (sameType != nullptr) return parameter.intValue == sameType->intValue;
        return comparedFound && parameter.intValue == comparedID;
    case ParameterType::String: {
        // Tokens are converted in the fixed text only. The texts of both parameters are compared
        // as they are stored.
        const std::string compared =
            sameType != nullptr ? sameType->stringValue : KelGame::ConvertTokens(stringValue);
        return TestBool(boolCondition, parameter.stringValue == compared);
    }
    case ParameterType::Float:
        // intCondition serves the Float type as well as the Integer type.
        return TestFloatCondition(intCondition, parameter.floatValue,
                                  sameType != nullptr ? sameType->floatValue : floatValue);
    case ParameterType::Integer:
        return TestIntCondition(intCondition, parameter.intValue,
                                sameType != nullptr ? sameType->intValue : intValue);
    case ParameterType::Boolean:
        // A Boolean parameter keeps its value in intValue, so the fixed BoolValue is turned into
        // its number before the two are compared.
        return TestBool(boolCondition,
                        parameter.intValue ==
                            (sameType != nullptr ? sameType->intValue : static_cast<int>(boolValue)));
    case ParameterType::OstraObject: {
        if (sameType != nullptr) compareOstraObject = sameType->objectValue;
        Ostra::Object* compared = compareOstraObject.Get();
        // An empty compared object matches only an empty parameter, as with scene objects.
        if (compared != nullptr) return parameter.objectValue.Get() == compared;
        return parameter.objectValue.Get() == nullptr;
    }
    case ParameterType::Vector3: {
        // EqualTo compares whole vectors; any other condition compares the length of the vector
        // with a number.
        if (vectorCondition == VectorCondition::EqualTo)
            return parameter.vector3Value == (sameType != nullptr ? sameType->vector3Value : vector3Value);
        // For the length the compared parameter must be a Float rather than another vector. The
        // test is strict: (3, 4, 0) has length 5, which passes against 4.5 but not against 5.
        const ActionParameter* length = OfType(_compareParameter, ParameterType::Float);
        return parameter.vector3Value.magnitude() > (length != nullptr ? length->floatValue : floatValue);
    }
    case ParameterType::ComponentVariable:
        // An ID is matched together with its component, so variable 3 of one component does not
        // equal variable 3 of another.
        if (sameType != nullptr)
            return parameter.intValue == sameType->intValue &&
                   parameter.variables.Get() == sameType->variables.Get();
        return comparedFound && parameter.intValue == comparedID &&
               parameter.variables.Get() == runtimeCompareVariables.Get();
    }
    // A parameter type without a case above never meets the condition.
    return false;
}

// Sets up the part that the factories share: which list is checked and which of its parameters.
// The compared value is filled in by the caller.
std::shared_ptr<ActionParamCheck> ActionParamCheck::Make(ActionList* actionList,
                                                         std::shared_ptr<ActionListAsset> asset, bool own,
                                                         int parameterID) {
    auto action = Action::CreateNew<ActionParamCheck>();
    action->checkOwn = own;
    action->actionList = actionList;
    // The source is chosen before the asset is moved into the action, since the moved pointer is
    // empty afterwards. With no asset the source is InScene, which AssignValues does not read when
    // own is true.
    action->actionListSource = asset ? ActionListSource::AssetFile : ActionListSource::InScene;
    action->actionListAsset = std::move(asset);
    action->parameterID = parameterID;
    return action;
}

// Each value form for the own list, a scene list and an asset.
#define KEL_PARAM_CHECK_FACTORIES(Parameters, Assign)                                                        \
    std::shared_ptr<ActionParamCheck> ActionParamCheck::CreateNew(int parameterID, Parameters) {             \
        auto action = Make(nullptr, nullptr, true, parameterID);                                             \
        Assign;                                                                                              \
        return action;                                                                                       \
    }                                                                                                        \
    std::shared_ptr<ActionParamCheck> ActionParamCheck::CreateNew(ActionList* actionList, int parameterID,   \
                                                                  Parameters) {                              \
        auto action = Make(actionList, nullptr, false, parameterID);                                         \
        Assign;                                                                                              \
        return action;                                                                                       \
    }                                                                                                        \
    std::shared_ptr<ActionParamCheck> ActionParamCheck::CreateNew(std::shared_ptr<ActionListAsset> asset,    \
                                                                  int parameterID, Parameters) {             \
        auto action = Make(nullptr, std::move(asset), false, parameterID);                                   \
        Assign;                                                                                              \
        return action;                                                                                       \
    }

// Stands in for a comma inside a macro argument. The preprocessor splits the arguments before it
// expands this name, so two function parameters arrive as a single one.
#define KEL_COMMA ,
// Each use defines three overloads, 27 in all, and they must match the declarations in the header.
// The forms without a condition argument keep the default EqualTo.
KEL_PARAM_CHECK_FACTORIES(bool value, action->boolValue = value ? BoolValue::True : BoolValue::False)
KEL_PARAM_CHECK_FACTORIES(int value KEL_COMMA IntCondition condition, action->intValue = value;
                          action->intCondition = condition)
KEL_PARAM_CHECK_FACTORIES(float value KEL_COMMA IntCondition condition, action->floatValue = value;
                          action->intCondition = condition)
KEL_PARAM_CHECK_FACTORIES(const std::string& value, action->stringValue = value)
KEL_PARAM_CHECK_FACTORIES(const char* value, action->stringValue = value)
KEL_PARAM_CHECK_FACTORIES(Ostra::Vector3 value KEL_COMMA VectorCondition condition,
                          action->vector3Value = value;
                          action->vectorCondition = condition)
KEL_PARAM_CHECK_FACTORIES(Variables* variables KEL_COMMA int variableID, action->compareVariables = variables;
                          action->compareVariableID = variableID)
KEL_PARAM_CHECK_FACTORIES(Ostra::SceneObject* value, action->compareObject = value)
KEL_PARAM_CHECK_FACTORIES(Ostra::Object* value, action->compareOstraObject = value)
#undef KEL_COMMA
#undef KEL_PARAM_CHECK_FACTORIES

} // namespace Kel
