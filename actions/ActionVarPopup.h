/*
 * Declares a branching action with one output per pop-up value. The entered location, ID and
 * component are turned into runtimeVariable by AssignValues, and GetNextOutputIndex reads that
 * pointer, so a call before AssignValues finds nothing and gives -1.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"

#include <memory>

namespace Kel {

class LocalVariables;
class Variables;

// Takes the output numbered by a pop-up variable's value.
class ActionVarPopup : public ActionCheckMultiple {
public:
    std::string_view TypeName() const override { return "Kel.ActionVarPopup"; }
    // Copies the resolved pointer too, so the clone needs its own AssignValues before it can point
    // elsewhere.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVarPopup>(*this); }
    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string Title() const override { return "Pop Up switch"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    int GetNextOutputIndex() override;

    // The number of outputs is taken when the factory runs and is not refreshed by AssignValues.
    static std::shared_ptr<ActionVarPopup> CreateNew_Global(int variableID);
    static std::shared_ptr<ActionVarPopup> CreateNew_Local(int variableID);
    static std::shared_ptr<ActionVarPopup> CreateNew_Component(Variables* variables, int variableID);

    int variableID = 0;
    int variableNumber = 0;
    VariableLocation location = VariableLocation::Global;
    Ostra::Ref<LocalVariables> localVariables;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    int parameterID = -1;
    // Not owned, and cleared by GetNextOutputIndex if the variable is not a pop-up.
    GVar* runtimeVariable = nullptr;

private:
    // One output per value of the variable, when it is a pop-up one.
    static std::shared_ptr<ActionVarPopup> Make(VariableLocation location, Variables* variables,
                                                int variableID, const GVar* variable);
};

} // namespace Kel
