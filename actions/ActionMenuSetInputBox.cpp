/*
 * Writes new text into an input box that is found by menu name and element name. AssignValues has
 * to come before Run, because Run takes its names, text and variable ID from the runtime copies.
 * The source setting picks between text held in the action and a global variable's value. The
 * change takes no time, so Run returns 0 on every path.
 */
#include "actions/ActionMenuSetInputBox.h"

#include "actionlists/ActionFields.h"
#include "actions/MenuLookup.h"
#include "gamedata/GlobalVariables.h"
#include "menus/MenuInput.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMenuSetInputBox, "ActionMenuSetInputBox")

void ActionMenuSetInputBox::VisitFields(Ostra::FieldVisitor& visitor) {
    // The base class's fields are visited first. The keys below are plain strings, so renaming a
    // member does not change its key.
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "menuName", menuName);
    visitor.Field("menuNameParameterID", menuNameParameterID);
    ActionFields::Text(visitor, "elementName", elementName);
    visitor.Field("elementNameParameterID", elementNameParameterID);
    ActionFields::Text(visitor, "newLabel", newLabel);
    visitor.Field("newLabelParameterID", newLabelParameterID);
    ActionFields::Enum(visitor, "setMenuInputBoxSource", setMenuInputBoxSource);
    visitor.Field("varID", varID);
    visitor.Field("varParameterID", varParameterID);
}

// Resolves each input from its authored value and parameter ID. The authored fields are not
// written to, so the next run starts from them again.
void ActionMenuSetInputBox::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeMenuName = AssignString(parameters, menuNameParameterID, menuName);
    runtimeElementName = AssignString(parameters, elementNameParameterID, elementName);
    runtimeNewLabel = AssignString(parameters, newLabelParameterID, newLabel);
    runtimeVarID = AssignVariableID(parameters, varParameterID, varID);
}

float ActionMenuSetInputBox::Run() {
    // Without both names there is nothing to look up, so the action ends without the warning given
    // below.
    if (runtimeMenuName.empty() || runtimeElementName.empty()) return 0.0f;
    // The cast gives null both for a missing element and for one that is not an input box, so one
    // warning covers both cases.
    auto* input = dynamic_cast<MenuInput*>(MenuLookup::FindElement(runtimeMenuName, runtimeElementName));
    if (input == nullptr) {
        LogWarning("Cannot find Element '" + runtimeElementName + "' within Menu '" + runtimeMenuName + "'");
        return 0.0f;
    }
    if (setMenuInputBoxSource == SetMenuInputBoxSource::EnteredHere) {
        input->SetLabel(runtimeNewLabel);
        return 0.0f;
    }
    // A missing variable reads as "", which would empty the box without a word.
    if (GlobalVariables::GetVariable(runtimeVarID) == nullptr) {
        LogWarning("Cannot set the text of Input box '" + runtimeElementName +
                   "': no global variable has the ID " + std::to_string(runtimeVarID));
        return 0.0f;
    }
    input->SetLabel(GlobalVariables::GetStringValue(runtimeVarID, true, 0));
    return 0.0f;
}

std::shared_ptr<ActionMenuSetInputBox> ActionMenuSetInputBox::CreateNew_SetDirectly(
    const std::string& menuName, const std::string& inputBoxElementName, const std::string& newText) {
    auto action = Action::CreateNew<ActionMenuSetInputBox>();
    action->menuName = menuName;
    action->elementName = inputBoxElementName;
    action->newLabel = newText;
    action->setMenuInputBoxSource = SetMenuInputBoxSource::EnteredHere;
    return action;
}

// Leaves newLabel empty, since Run does not use the label with this source.
std::shared_ptr<ActionMenuSetInputBox> ActionMenuSetInputBox::CreateNew_SetFromVariable(
    const std::string& menuName, const std::string& inputBoxElementName, int globalStringVariableID) {
    auto action = Action::CreateNew<ActionMenuSetInputBox>();
    action->menuName = menuName;
    action->elementName = inputBoxElementName;
    action->setMenuInputBoxSource = SetMenuInputBoxSource::FromGlobalVariable;
    action->varID = globalStringVariableID;
    return action;
}

} // namespace Kel
