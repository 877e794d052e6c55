/*
 * Declares an action with several outputs that hands out an index through GetNextOutputIndex, with
 * a place held in a GVar or in its own ownVarValue.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"

#include <memory>

namespace Kel {

class LocalVariables;
class Variables;

// Takes its outputs in turn, one per run, keeping its place in an integer variable or in itself.
class ActionVarSequence : public ActionCheckMultiple {
public:
    std::string_view TypeName() const override { return "Kel.ActionVarSequence"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVarSequence>(*this); }
    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string Title() const override { return "Run sequence"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    int GetNextOutputIndex() override;

    static std::shared_ptr<ActionVarSequence> CreateNew(int numOutcomes, bool doLoop);

    int parameterID = -1;
    int variableID = 0;
    bool doLoop = false;
    bool saveToVariable = true;
    // Clone copies this along with the other fields, so a clone starts with whatever value the
    // original holds at that moment.
    int ownVarValue = 0;
    VariableLocation location = VariableLocation::Global;
    Ostra::Ref<LocalVariables> localVariables;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    // Null until a variable is resolved. Clone copies the bare pointer, so a clone made after that
    // refers to the same GVar.
    GVar* runtimeVariable = nullptr;
    Ostra::Ref<Variables> runtimeVariables;
};

} // namespace Kel
