/*
 * Writes a new value into one parameter of an action list: the running list, another list in the
 * scene, or one held in an asset. AssignValues comes first; it finds the target parameter, keeps a
 * pointer to it, and resolves the objects and entered values that the chosen method needs. Run
 * then writes through that pointer, taking the value from the entered fields, a global variable, a
 * random draw, another parameter or an Animator. The target's own type decides which field or
 * conversion is used. The factories at the end only fill in fields, so both calls are still needed
 * after them.
 */
#include "actions/ActionParamSet.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actions/FiniteFloatParameter.h"
#include "actions/ListTargets.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Variables.h"
#include "persistence/Options.h"
#include "platform/Animator.h"
#include "platform/Random.h"

#include <algorithm>
#include <array>
#include <climits>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionParamSet, "ActionParamSet")

namespace {

// The enum's number is the index into the table, so the names must stay in the enum's order. A
// number beyond the table gives an empty text instead of a read past its end; a negative one does
// too, as the cast turns it into a huge index.
std::string ParameterTypeName(ParameterType type) {
    static constexpr std::array<const char*, 12> names = {
        "SceneObject", "InventoryItem", "GlobalVariable", "LocalVariable", "String",   "Float",
        "Integer",     "Boolean",       "OstraObject",    "Vector3",       "Document", "ComponentVariable"};
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : "";
}

// Folds the null test and the type test into one, so a caller can look a parameter up and use it
// in a single if. A parameter of another type counts as not found.
const ActionParameter* OfType(const ActionParameter* parameter, ParameterType type) {
    return parameter != nullptr && parameter->parameterType == type ? parameter : nullptr;
}

} // namespace

// The runtime references and the two parameter pointers are left out, because AssignValues works
// them out again from the fields visited here.
void ActionParamSet::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "actionListSource", actionListSource);
    ActionFields::Object(visitor, "actionList", actionList);
    visitor.Field("actionListConstantID", actionListConstantID);
    ActionFields::Asset(visitor, "actionListAsset", actionListAsset);
    visitor.Field("changeOwn", changeOwn);
    visitor.Field("parameterID", parameterID);
    visitor.Field("parameterToCopyID", parameterToCopyID);
    visitor.Field("intValue", intValue);
    visitor.Field("intValueMax", intValueMax);
    visitor.Field("floatValue", floatValue);
    visitor.Field("floatValueMax", floatValueMax);
    ActionFields::Text(visitor, "stringValue", stringValue);
    ActionFields::Object(visitor, "sceneobjectValue", sceneobjectValue);
    visitor.Field("sceneObjectConstantID", sceneObjectConstantID);
    ActionFields::Object(visitor, "ostraObjectValue", ostraObjectValue);
    ActionFields::Vector(visitor, "vector3Value", vector3Value);
    ActionFields::Enum(visitor, "setParamMethod", setParamMethod);
    visitor.Field("globalVariableID", globalVariableID);
    visitor.Field("ownParamID", ownParamID);
    ActionFields::Object(visitor, "variables", variables);
    ActionFields::Object(visitor, "animator", animator);
    visitor.Field("animatorConstantID", animatorConstantID);
    visitor.Field("animatorParameterID", animatorParameterID);
    ActionFields::Text(visitor, "animatorParameterName", animatorParameterName);
}

void ActionParamSet::AssignValues(std::vector<ActionParameter>* parameters) {
    // Both IDs below are looked up in this one list. With changeOwn off, the parameter to copy
    // from is therefore also sought in the other list, not in the running one.
    std::vector<ActionParameter>* searched =
        changeOwn ? parameters
                  : ListTargets::ParametersOf(actionListSource, actionListAsset.get(),
                                              AssignFile<ActionList>(actionListConstantID, actionList.Get()));
    // Raw pointers are kept from here until Run, so the parameters they point at must stay in
    // place between the two calls. An ID that is not found leaves null, which Run checks for.
    _parameter = GetParameterWithID(searched, parameterID);
    _parameterToCopy = GetParameterWithID(searched, parameterToCopyID);

    // An asset cannot hold a scene object: it is passed by its constant ID.
    const bool toAsset = changeOwn ? isAssetFile : actionListSource == ActionListSource::AssetFile;
    // The parameter's type can only be tested now that _parameter has been looked up. For the own
    // list the question is whether this action itself lives in an asset; for another list it is
    // the chosen source.
    if (_parameter != nullptr && _parameter->parameterType == ParameterType::SceneObject && toAsset) {
        Ostra::SceneObject* object = sceneobjectValue.Get();
        // An ID that was already set is kept. Only 0, meaning none, is filled in from the object:
        // if its ConstantID holds 5120, sceneObjectConstantID becomes 5120. Without that component
        // the ID stays 0 and only the warning tells of it.
        if (object != nullptr && sceneObjectConstantID == 0) {
            if (const ConstantID* id = object->GetComponent<ConstantID>())
                sceneObjectConstantID = id->constantID;
            else
                KelDebug::LogWarning(
                    "The SceneObject '" + object->name() +
                        "' must have a Constant ID component in order to be passed as a parameter "
                        "to an asset file.",
                    object);
        }
    }
    // This has to follow the block above, so that an ID just filled in takes part in the lookup.
    runtimeSceneobjectValue = AssignFile(sceneObjectConstantID, sceneobjectValue.Get());

    // The Animator may come from a parameter of the running list, hence parameters and not
    // searched. Nothing entered by hand is needed for this method, so the function ends here.
    if (setParamMethod == SetParamMethod::CopiedFromAnimator) {
        runtimeAnimator = AssignFile<Ostra::Animator>(parameters, animatorParameterID, animatorConstantID,
                                                      animator.Get(), false);
        return;
    }
    // The other methods skip this step, so ownParamID has no effect on them: the random bounds,
    // for one, are used just as they are stored.
    if (setParamMethod == SetParamMethod::EnteredHere && _parameter != nullptr) TakeEnteredValue(parameters);
}

// Lets a parameter of the running list, named by ownParamID, supply the value in place of the one
// entered. Results go back into the fields that held the entered value, so Run has one place to
// read from for each type. The caller must have checked that _parameter is not null. The list
// passed in is the running one even when the target belongs to another list.
void ActionParamSet::TakeEnteredValue(std::vector<ActionParameter>* parameters) {
    switch (_parameter->parameterType) {
    case ParameterType::SceneObject: {
        // The type check matters because intValue is read as an object's constant ID here; in a
        // parameter of another type the same field means something else.
        if (const ActionParameter* own =
                OfType(GetParameterWithID(parameters, ownParamID), ParameterType::SceneObject)) {
            // The lookup by ID comes first, and the direct reference stored in the parameter is
            // the fallback when it finds nothing.
            Ostra::SceneObject* byIdentity = AssignFile(own->intValue, nullptr);
            runtimeSceneobjectValue = byIdentity != nullptr ? byIdentity : own->sceneObject.Get();
        }
        break;
    }
    case ParameterType::InventoryItem:
        intValue = AssignInvItemID(parameters, ownParamID, intValue);
        break;
    case ParameterType::GlobalVariable:
    case ParameterType::LocalVariable:
        intValue = AssignVariableID(parameters, ownParamID, intValue);
        break;
    case ParameterType::String:
        stringValue = AssignString(parameters, ownParamID, stringValue);
        break;
    case ParameterType::Float:
        floatValue = AssignFiniteFloat(*this, parameters, ownParamID, floatValue);
        break;
    case ParameterType::Integer:
        intValue = AssignInteger(parameters, ownParamID, intValue);
        break;
    case ParameterType::Boolean:
        // Booleans travel as whole numbers, and only 1 counts as true. An intValue of 2 is handed
        // over as False, and the answer is stored as exactly 1 or 0.
        intValue = AssignBoolean(parameters, ownParamID,
                                 intValue == 1 ? BoolValue::True : BoolValue::False) == BoolValue::True
                       ? 1
                       : 0;
        break;
    case ParameterType::OstraObject:
        ostraObjectValue = AssignObject<Ostra::Object>(parameters, ownParamID, ostraObjectValue.Get());
        break;
    case ParameterType::Vector3:
        vector3Value = AssignVector3(parameters, ownParamID, vector3Value);
        break;
    case ParameterType::Document:
        intValue = AssignDocumentID(parameters, ownParamID, intValue);
        break;
    case ParameterType::ComponentVariable: {
        // The component is found through sceneObjectConstantID, the same field that serves scene
        // object values. The two uses cannot clash, as a target parameter has only one type.
        runtimeVariables = AssignFile<Variables>(sceneObjectConstantID, variables.Get());
        if (const ActionParameter* own =
                OfType(GetParameterWithID(parameters, ownParamID), ParameterType::ComponentVariable)) {
            // Component and variable ID are replaced together, because a variable ID only has
            // meaning within the component that holds the variable.
            runtimeVariables = own->variables;
            intValue = own->intValue;
        }
        break;
    }
    }
}

// Sorting the bounds first makes (6, 1) behave like (1, 6): both draw from Range(1, 7) and give 1
// to 6. Equal bounds work as well, since (3, 3) becomes Range(3, 4) and gives 3.
int ActionParamSet::RandomInclusive(int first, int second) {
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    // The draw excludes its upper end, so the range is widened by one where that cannot overflow.
    if (high < INT_MAX) return Ostra::Random::Range(low, high + 1);
    // Here high is INT_MAX, so the range is widened at the bottom and the result moved up by one.
    // With low at 5 the draw runs from 4 to INT_MAX - 1, and adding 1 gives 5 to INT_MAX.
    if (low > INT_MIN) return Ostra::Random::Range(low - 1, high) + 1;
    // Reached only when the bounds span the whole int range. Neither end can be widened then, so
    // INT_MAX itself is not drawn.
    return Ostra::Random::Range(low, high);
}

// Reads the variable at the moment Run is called, so changes made to it after AssignValues still
// count. Types that the variable cannot supply leave the parameter as it was.
void ActionParamSet::SetFromGlobalVariable(ActionParameter& parameter) {
    GVar* variable = GlobalVariables::GetVariable(globalVariableID, true);
    // An unknown variable ID ends the call without a warning, and the parameter keeps its value.
    if (variable == nullptr) return;
    switch (parameter.parameterType) {
    case ParameterType::SceneObject:
        parameter.SetValue(variable->SceneObjectValue());
        break;
    case ParameterType::InventoryItem:
        // A text variable is used to look the item up, and the item's ID is what gets stored. If
        // there is no inventory manager or no such item, the parameter is left unchanged.
        if (variable->type == VariableType::String) {
            const auto manager = KickStarter::inventoryManager();
            if (const InvItem* item = manager ? manager->GetItem(variable->TextValue()) : nullptr)
                parameter.SetValue(item->id);
        } else if (variable->type == VariableType::Integer) {
            // The number is taken as the item ID directly, without checking that such an item
            // exists.
            parameter.SetValue(variable->IntegerValue());
        } else {
            LogWarning("Only variables of type Integer or String can update an Inventory item parameter");
        }
        break;
    case ParameterType::String:
        // The text is fetched by variable ID together with the current language, rather than from
        // the variable already at hand, so the language can affect the result.
        parameter.SetValue(GlobalVariables::GetStringValue(globalVariableID, true, Options::GetLanguage()));
        break;
    case ParameterType::Float:
        parameter.SetValue(variable->FloatValue());
        break;
    // Both types share whole number storage, so a Boolean parameter receives the variable's number
    // as it stands.
    case ParameterType::Integer:
    case ParameterType::Boolean:
        parameter.SetValue(variable->IntegerValue());
        break;
    case ParameterType::OstraObject:
        parameter.SetValue(variable->OstraObjectValue());
        break;
    case ParameterType::Vector3:
        parameter.SetValue(variable->Vector3Value());
        break;
    case ParameterType::Document:
        if (variable->type == VariableType::Integer)
            parameter.SetValue(variable->IntegerValue());
        else
            LogWarning("Only variables of type Integer can update a Document parameter");
        break;
    // These parameters hold a reference to a variable rather than a plain value, and they are left
    // unchanged without a warning.
    case ParameterType::GlobalVariable:
    case ParameterType::LocalVariable:
    case ParameterType::ComponentVariable:
        break;
    }
}

// Draws anew on each call, so repeated runs can give different values. Only Float and Integer use
// the stored bounds.
void ActionParamSet::SetRandomly(ActionParameter& parameter) {
    switch (parameter.parameterType) {
    case ParameterType::Float:
        parameter.SetValue(Ostra::Random::Range(floatValue, floatValueMax));
        break;
    case ParameterType::Integer:
        parameter.SetValue(RandomInclusive(intValue, intValueMax));
        break;
    case ParameterType::Boolean:
        // The upper end is excluded for whole numbers, so this gives 0 or 1.
        parameter.SetValue(Ostra::Random::Range(0, 2));
        break;
    default:
        LogWarning("Parameters of type '" + ParameterTypeName(parameter.parameterType) +
                   "' cannot be set randomly.");
        break;
    }
}

// Every early exit and the unsupported types log a warning and leave the parameter with its old
// value. The Animator is the one resolved in AssignValues, but its value is read now.
void ActionParamSet::SetFromAnimator(ActionParameter& parameter) {
    const Ostra::Animator* source = runtimeAnimator.Get();
    if (source == nullptr) {
        LogWarning("Cannot set the value of parameter " + parameter.label +
                   ", because no Animator was found.");
        return;
    }
    if (animatorParameterName.empty()) {
        LogWarning("Cannot set a parameter value from Animator because no Animator parameter was named.");
        return;
    }
    switch (parameter.parameterType) {
    case ParameterType::Float:
        parameter.SetValue(source->GetFloat(animatorParameterName));
        break;
    case ParameterType::Integer:
        parameter.SetValue(source->GetInteger(animatorParameterName));
        break;
    case ParameterType::Boolean:
        // Stored as 1 or 0, the form that Boolean parameters use throughout this class.
        parameter.SetValue(source->GetBool(animatorParameterName) ? 1 : 0);
        break;
    default:
        LogWarning("Parameters of type '" + ParameterTypeName(parameter.parameterType) +
                   "' cannot be set from an Animator.");
        break;
    }
}

// Returns 0 on both paths, so the action asks for no waiting time and its work is done in a single
// call.
float ActionParamSet::Run() {
    // Null either because AssignValues has not been called or because the ID was not in the
    // searched list.
    if (_parameter == nullptr) {
        LogWarning("Cannot set parameter value since it cannot be found!");
        return 0.0f;
    }
    ActionParameter& parameter = *_parameter;
    switch (setParamMethod) {
    case SetParamMethod::EnteredHere:
        switch (parameter.parameterType) {
        case ParameterType::SceneObject:
            // The constant ID goes along with the object, since a parameter in an asset relies on
            // it.
            parameter.SetValue(runtimeSceneobjectValue.Get(), sceneObjectConstantID);
            break;
        case ParameterType::String:
            parameter.SetValue(stringValue);
            break;
        case ParameterType::Float:
            parameter.SetValue(floatValue);
            break;
        case ParameterType::OstraObject:
            parameter.SetValue(ostraObjectValue.Get());
            break;
        case ParameterType::Vector3:
            parameter.SetValue(vector3Value);
            break;
        case ParameterType::ComponentVariable:
            parameter.SetValue(runtimeVariables.Get(), intValue);
            break;
        // The remaining types (Integer, Boolean, InventoryItem, GlobalVariable, LocalVariable and
        // Document) are all kept as a whole number or an ID in intValue.
        default:
            parameter.SetValue(intValue);
            break;
        }
        break;
    case SetParamMethod::CopiedFromGlobalVariable:
        SetFromGlobalVariable(parameter);
        break;
    case SetParamMethod::Random:
        SetRandomly(parameter);
        break;
    case SetParamMethod::CopiedFromParameter:
        if (_parameterToCopy != nullptr)
            parameter.CopyValues(*_parameterToCopy);
        else
            LogWarning("Cannot copy parameter value since it cannot be found!");
        break;
    case SetParamMethod::CopiedFromAnimator:
        SetFromAnimator(parameter);
        break;
    }
    return 0.0f;
}

// Shared start of the factories: it sets which list and which parameter to change, and the caller
// adds the value. The method stays EnteredHere, the default.
std::shared_ptr<ActionParamSet> ActionParamSet::Make(ActionList* actionList,
                                                     std::shared_ptr<ActionListAsset> asset, bool own,
                                                     int parameterID) {
    auto action = Action::CreateNew<ActionParamSet>();
    action->changeOwn = own;
    action->actionList = actionList;
    // The pointer must be tested before the move two lines below, which leaves asset empty. For
    // the own list the source has no effect, because changeOwn is checked first.
    action->actionListSource = asset ? ActionListSource::AssetFile : ActionListSource::InScene;
    action->actionListAsset = std::move(asset);
    action->parameterID = parameterID;
    return action;
}

// Each value form for the own list, a scene list and an asset.
#define KEL_PARAM_SET_FACTORIES(Parameters, Assign)                                                          \
    std::shared_ptr<ActionParamSet> ActionParamSet::CreateNew(int parameterID, Parameters) {                 \
        auto action = Make(nullptr, nullptr, true, parameterID);                                             \
        Assign;                                                                                              \
        return action;                                                                                       \
    }                                                                                                        \
    std::shared_ptr<ActionParamSet> ActionParamSet::CreateNew(ActionList* actionList, int parameterID,       \
                                                              Parameters) {                                  \
        auto action = Make(actionList, nullptr, false, parameterID);                                         \
        Assign;                                                                                              \
        return action;                                                                                       \
    }                                                                                                        \
    std::shared_ptr<ActionParamSet> ActionParamSet::CreateNew(std::shared_ptr<ActionListAsset> asset,        \
                                                              int parameterID, Parameters) {                 \
        auto action = Make(nullptr, std::move(asset), false, parameterID);                                   \
        Assign;                                                                                              \
        return action;                                                                                       \
    }

// The preprocessor splits macro arguments at each comma, so a form with two parameters could not
// be passed as one argument. This name is only replaced by a comma after the arguments have been
// separated.
#define KEL_COMMA ,
KEL_PARAM_SET_FACTORIES(bool value, action->intValue = value ? 1 : 0)
KEL_PARAM_SET_FACTORIES(int value, action->intValue = value)
KEL_PARAM_SET_FACTORIES(float value, action->floatValue = value)
KEL_PARAM_SET_FACTORIES(const std::string& value, action->stringValue = value)
KEL_PARAM_SET_FACTORIES(const char* value, action->stringValue = value)
KEL_PARAM_SET_FACTORIES(Ostra::Vector3 value, action->vector3Value = value)
KEL_PARAM_SET_FACTORIES(Variables* variables KEL_COMMA int variableID, action->variables = variables;
                        action->intValue = variableID)
KEL_PARAM_SET_FACTORIES(Ostra::SceneObject* value, action->sceneobjectValue = value)
KEL_PARAM_SET_FACTORIES(Ostra::Object* value, action->ostraObjectValue = value)
#undef KEL_COMMA
#undef KEL_PARAM_SET_FACTORIES

} // namespace Kel
