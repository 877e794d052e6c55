/*
 * Declares the action that replaces an input box's text, and the choice of where that text comes
 * from. AssignValues turns the public fields into the private runtime values, which Run then works
 * with.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// The numbers are written out, so reordering the entries does not change them.
enum class SetMenuInputBoxSource { EnteredHere = 0, FromGlobalVariable = 1 };

// Replaces an input box's text, with a text given here or a global String variable's.
class ActionMenuSetInputBox : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionMenuSetInputBox"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMenuSetInputBox>(*this); }
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string Title() const override { return "Set Input box text"; }
    std::string Description() const override { return "Replaces the text within an Input box element."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionMenuSetInputBox>
    CreateNew_SetDirectly(const std::string& menuName, const std::string& inputBoxElementName,
                          const std::string& newText);
    static std::shared_ptr<ActionMenuSetInputBox>
    CreateNew_SetFromVariable(const std::string& menuName, const std::string& inputBoxElementName,
                              int globalStringVariableID);

    std::string menuName;
    int menuNameParameterID = -1;
    std::string elementName;
    int elementNameParameterID = -1;
    // Used only with EnteredHere. An empty text is handed to the input box like any other.
    std::string newLabel;
    int newLabelParameterID = -1;
    SetMenuInputBoxSource setMenuInputBoxSource = SetMenuInputBoxSource::EnteredHere;
    // Used only with FromGlobalVariable. If no variable has this ID, Run warns and leaves the box
    // as it is.
    int varID = 0;
    int varParameterID = -1;

private:
    std::string runtimeMenuName;
    std::string runtimeElementName;
    std::string runtimeNewLabel;
    int runtimeVarID = 0;
};

} // namespace Kel
