/*
 * Declares a check with numbered outputs that can remember its last choice. The memory is either
 * the action's own field or a game variable located through the location, ID and parameter fields.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"

#include <memory>

namespace Kel {

class LocalVariables;
class Variables;

// Takes an output at random, optionally never the same one twice in a row.
class ActionRandomCheck : public ActionCheckMultiple {
public:
    std::string_view TypeName() const override { return "Kel.ActionRandomCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionRandomCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string Title() const override { return "Check random number"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    int GetNextOutputIndex() override;

    static std::shared_ptr<ActionRandomCheck> CreateNew(int numOutcomes, bool disallowSuccessive);

    bool disallowSuccessive = false;
    // Matters just when disallowSuccessive is on, since otherwise nothing is remembered.
    bool saveToVariable = true;
    // Starts at -1, which is no output index, so it blocks nothing on the first run.
    int ownVarValue = -1;
    int parameterID = -1;
    int variableID = 0;
    VariableLocation location = VariableLocation::Global;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    Ostra::Ref<LocalVariables> localVariables;
    // Set by AssignValues and null when no variable resolves, so it is tested before use.
    GVar* runtimeVariable = nullptr;
};

} // namespace Kel
