/*
 * Declares an action that stores which preset to apply and where. Run uses runtimePresetID, not
 * presetID, so AssignValues has to run first, and AssignParentList too for a Local preset.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"

#include <memory>

namespace Kel {

class LocalVariables;

// Gives every global or local variable its value in a preset.
class ActionVarPreset : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionVarPreset"; }
    // The copy includes runtimePresetID and the reference to the local variables.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionVarPreset>(*this); }
    ActionCategory Category() const override { return ActionCategory::Variable; }
    std::string Title() const override { return "Assign preset"; }
    std::string Description() const override {
        return "Bulk-assigns the values of all Global or Local values to a predefined preset within the "
               "Variables "
               "Manager.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionVarPreset> CreateNew_Global(int presetID);
    static std::shared_ptr<ActionVarPreset> CreateNew_Local(int presetID);

    VariableLocation location = VariableLocation::Global;
    int presetID = 0;
    int parameterID = -1;
    // Has an effect only when global variables are assigned.
    bool ignoreOptionLinked = false;
    Ostra::Ref<LocalVariables> localVariables;

private:
    // Stays 0 until AssignValues runs, whatever presetID holds.
    int runtimePresetID = 0;
};

} // namespace Kel
