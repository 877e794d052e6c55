/*
 * Declares a step that carries an item's property over to a variable. Its public fields hold the
 * configuration, and the runtime members hold what AssignValues makes of it for Run. The three
 * CreateNew functions differ in where the variable lives and share the private Make.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/GVar.h"

#include <memory>

namespace Kel {

class InventoryManager;
class LocalVariables;
class Variables;

// The numbers are written out, so reordering the names does not change them.
enum class SetVarAsPropertyMethod { SpecificItem = 0, SelectedItem = 1 };

// Copies a property of an item, or of the selected one, into a variable.
class ActionInvProperty : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionInvProperty"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInvProperty>(*this); }
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string Title() const override { return "Property to Variable"; }
    std::string Description() const override {
        return "Sets the value of a Variable as an Inventory item property.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignParentList(ActionList* actionList) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    // Leaving out itemID gives -1, which selects whatever item the player has selected when the
    // step runs.
    static std::shared_ptr<ActionInvProperty> CreateNew_ToGlobalVariable(int variableID, int propertyID,
                                                                         int itemID = -1);
    static std::shared_ptr<ActionInvProperty> CreateNew_ToLocalVariable(int variableID, int propertyID,
                                                                        int itemID = -1);
    static std::shared_ptr<ActionInvProperty>
    CreateNew_ToComponentVariable(Variables* variables, int variableID, int propertyID, int itemID = -1);

    int varParameterID = -1;
    int variableID = 0;
    VariableLocation varLocation = VariableLocation::Global;
    SetVarAsPropertyMethod setVarAsPropertyMethod = SetVarAsPropertyMethod::SpecificItem;
    bool useLiveValues = false;
    // Counts only together with useLiveValues, and only for Integer and Float variables.
    bool multiplyByItemCount = false;
    int invID = 0;
    int invParameterID = -1;
    int propertyID = 0;
    Ostra::Ref<LocalVariables> localVariables;
    std::shared_ptr<InventoryManager> inventoryManager;
    Ostra::Ref<Variables> variables;
    int variablesConstantID = 0;
    // Null until AssignValues has found the variable, and Run then warns and stops. It does not
    // own the variable, which must outlive the run.
    GVar* runtimeVariable = nullptr;

private:
    static std::shared_ptr<ActionInvProperty> Make(VariableLocation location, Variables* variables,
                                                   int variableID, int propertyID, int itemID);

    // Ignored when the method is SelectedItem.
    int runtimeInvID = 0;
};

} // namespace Kel
