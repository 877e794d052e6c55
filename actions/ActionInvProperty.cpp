/*
 * Reads one property of an inventory item and stores it in a global, local or component variable.
 * AssignValues resolves the variable and the configured item, while a selected item is looked up
 * only in Run. The property comes either from the item's definition or from the stack the player
 * carries. String variables accept any property as display text, and other variables need a
 * property of their own type. Each failed lookup logs a warning and leaves the variable unchanged.
 */
#include "actions/ActionInvProperty.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "core/KickStarter.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InvVar.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/Variables.h"
#include "persistence/Options.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInvProperty, "ActionInvProperty")

void ActionInvProperty::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("varParameterID", varParameterID);
    visitor.Field("variableID", variableID);
    ActionFields::Enum(visitor, "varLocation", varLocation);
    ActionFields::Enum(visitor, "setVarAsPropertyMethod", setVarAsPropertyMethod);
    visitor.Field("useLiveValues", useLiveValues);
    visitor.Field("multiplyByItemCount", multiplyByItemCount);
    visitor.Field("invID", invID);
    visitor.Field("invParameterID", invParameterID);
    visitor.Field("propertyID", propertyID);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
}

void ActionInvProperty::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionInvProperty::AssignValues(std::vector<ActionParameter>* parameters) {
    // Stored apart from invID, so the configured item is still there for the next pass.
    runtimeInvID = AssignInvItemID(parameters, invParameterID, invID);
    // Looked up first because Resolve takes the component as an argument.
    Variables* component = VariableTargets::Component(varLocation, parameters, varParameterID,
                                                      variablesConstantID, variables.Get());
    runtimeVariable = VariableTargets::Resolve(varLocation, variableID, parameters, varParameterID,
                                               localVariables.Get(), isAssetFile, component);
}

float ActionInvProperty::Run() {
    if (runtimeVariable == nullptr) {
        LogWarning("Cannot find the " + std::string(VariableLocationName(varLocation)) +
                   " Variable with an ID of " + std::to_string(variableID) + " to set.");
        return 0.0f;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    int itemID = runtimeInvID;
    // Read at this point, so the selection at the moment of running counts. With no inventory or
    // nothing selected the ID becomes -1, which the check below turns away.
    if (setVarAsPropertyMethod == SetVarAsPropertyMethod::SelectedItem)
        itemID = inventory != nullptr && inventory->SelectedInstance()
                     ? inventory->SelectedInstance()->ItemID()
                     : -1;
    // Built once the item ID is final, because two of the failures below share it.
    const std::string missingProperty = "Cannot find property with ID " + std::to_string(propertyID) +
                                        " on Inventory item ID " + std::to_string(itemID);
    if (itemID < 0) {
        LogWarning(missingProperty);
        return 0.0f;
    }
    std::shared_ptr<InvInstance> stack;
    if (!useLiveValues) {
        const auto manager = KickStarter::inventoryManager();
        // Wraps the item's definition in a temporary stack of one, so the player need not carry
        // the item and live changes to its properties are not seen.
        if (const auto item = manager ? manager->GetItemPtr(itemID) : nullptr)
            stack = std::make_shared<InvInstance>(item, 1);
    } else if (inventory != nullptr) {
        // Uses the player's own stack, so the values are the current ones and the item must be
        // carried.
        stack = inventory->GetInstance(itemID);
    }
    // The stack is still null here when its source was absent or had no such item.
    if (!InvInstance::IsValid(stack)) {
        LogWarning("Cannot find Inventory item with ID " + std::to_string(itemID) +
                   (useLiveValues ? " in the Player's inventory" : ""));
        return 0.0f;
    }
    InvVar* property = stack->GetProperty(propertyID);
    if (property == nullptr) {
        LogWarning(missingProperty);
        return 0.0f;
    }
    GVar& variable = *runtimeVariable;
    // Must come before the type check, since text can be made from a property of another type. The
    // item count is not applied to it.
    if (variable.type == VariableType::String) {
        variable.SetStringValue(property->GetDisplayValue(Options::GetLanguage(), 1));
        return 0.0f;
    }
    // There is no conversion between numbers: an Integer property is refused for a Float variable.
    if (variable.type != property->type) {
        LogWarning("Cannot assign " + std::string(VariableLocationName(varLocation)) + " Variable " +
                   variable.label + "'s value from '" + property->label +
                   "' property because their types do not match.");
        return 0.0f;
    }
    // Stays 1 unless live values and multiplying are both on. A property of 5 with 3 items carried
    // gives 15. The integer product is formed in 64 bits, so 2,000,000,000 times 2 reaches
    // 4,000,000,000 and is then cut to 2,147,483,647.
    const int factor =
        useLiveValues && multiplyByItemCount && inventory != nullptr ? inventory->GetCount(itemID) : 1;
    switch (variable.type) {
    case VariableType::Integer:
        // Saturates rather than overflowing for large counts.
        variable.SetIntegerValue(static_cast<int>(
            std::clamp<std::int64_t>(static_cast<std::int64_t>(property->IntegerValue()) * factor,
                                     std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
        break;
    case VariableType::Float:
        variable.SetFloatValue(property->FloatValue() * static_cast<float>(factor));
        break;
    // From here on the factor is not used, as the remaining types are copied unchanged.
    case VariableType::Vector3:
        variable.SetVector3Value(property->Vector3Value());
        break;
    case VariableType::SceneObject:
        variable.SetSceneObjectValue(property->SceneObjectValue());
        break;
    case VariableType::OstraObject:
        variable.SetOstraObjectValue(property->OstraObjectValue());
        break;
    case VariableType::Boolean:
    case VariableType::PopUp:
        // Both types keep their value as an integer, so one setter serves them.
        variable.SetIntegerValue(property->IntegerValue());
        break;
    // Not reached, because String variables have already returned above.
    case VariableType::String:
        break;
    }
    return 0.0f;
}

std::shared_ptr<ActionInvProperty> ActionInvProperty::Make(VariableLocation location, Variables* variables,
                                                           int variableID, int propertyID, int itemID) {
    auto action = Action::CreateNew<ActionInvProperty>();
    action->varLocation = location;
    action->variables = variables;
    action->variableID = variableID;
    action->propertyID = propertyID;
    // Any negative ID means the selected item. Zero is an ordinary ID, so 0 picks SpecificItem
    // with invID 0.
    if (itemID < 0) {
        action->setVarAsPropertyMethod = SetVarAsPropertyMethod::SelectedItem;
    } else {
        action->setVarAsPropertyMethod = SetVarAsPropertyMethod::SpecificItem;
        action->invID = itemID;
    }
    return action;
}

std::shared_ptr<ActionInvProperty> ActionInvProperty::CreateNew_ToGlobalVariable(int variableID,
                                                                                 int propertyID, int itemID) {
    // No component is passed, as the variable is not held by one. Live values stay off unless the
    // caller turns them on.
    return Make(VariableLocation::Global, nullptr, variableID, propertyID, itemID);
}

std::shared_ptr<ActionInvProperty> ActionInvProperty::CreateNew_ToLocalVariable(int variableID,
                                                                                int propertyID, int itemID) {
    return Make(VariableLocation::Local, nullptr, variableID, propertyID, itemID);
}

std::shared_ptr<ActionInvProperty> ActionInvProperty::CreateNew_ToComponentVariable(Variables* variables,
                                                                                    int variableID,
                                                                                    int propertyID,
                                                                                    int itemID) {
    // Only the component form names an owner, which AssignValues later uses to find the variable.
    return Make(VariableLocation::Component, variables, variableID, propertyID, itemID);
}

} // namespace Kel
