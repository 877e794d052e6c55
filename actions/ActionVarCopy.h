/*
 * Declares an action that holds two descriptions of a variable, old for the source and new for the
 * target, plus the pointers resolved from them. AssignValues must have run before Run, which does
 * nothing while either pointer is null.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"

#include <memory>

namespace Kel {

class LocalVariables;
class Variables;

// Copies one variable's value into another.
class ActionVarCopy : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionVarCopy"; }
    // The clone shares the resolved pointers until AssignValues runs on it.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVarCopy>(*this); }
    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string Title() const override { return "Copy"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionVarCopy> CreateNew(VariableLocation fromVariableLocation,
                                                    Variables* fromVariables, int fromVariableID,
                                                    VariableLocation toVariableLocation,
                                                    Variables* toVariables, int toVariableID);

    int oldParameterID = -1;
    int oldVariableID = 0;
    VariableLocation oldLocation = VariableLocation::Global;
    int newParameterID = -1;
    int newVariableID = 0;
    VariableLocation newLocation = VariableLocation::Global;
    Ostra::Ref<Variables> oldVariables;
    int oldVariablesConstantID = 0;
    Ostra::Ref<Variables> newVariables;
    int newVariablesConstantID = 0;
    // Comes from the list through AssignParentList and serves both sides.
    Ostra::Ref<LocalVariables> localVariables;
    // Not owned: this pointer and the next are usable only as long as their variables exist.
    GVar* oldRuntimeVariable = nullptr;
    GVar* newRuntimeVariable = nullptr;
    // Lets Run upload the target through the component that AssignValues found.
    Ostra::Ref<Variables> newRuntimeVariables;
};

} // namespace Kel
