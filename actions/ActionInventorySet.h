/*
 * Declares the action that gives, takes or swaps inventory items, with invAction choosing which.
 * The public fields hold the settings and the factories build ready-made actions for the three
 * cases. The private runtime fields are separate from those settings, so values resolved for one
 * run need not overwrite what was set up. changedThisRun carries state between calls, which makes
 * this action more than a plain set of settings.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"

#include <memory>

namespace Kel {

// The numbers are written out, so reordering the names does not change their values.
enum class InvAction { Add = 0, Remove = 1, Replace = 2 };

// Adds items to a player's inventory, removes them, or replaces one item by another.
class ActionInventorySet : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionInventorySet"; }
    // The copy constructor also copies the private runtime fields and changedThisRun, so a clone
    // starts from the state its source had at that moment.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInventorySet>(*this); }
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string Title() const override { return "Add or remove"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    void ResetLastResult() override;

    static std::shared_ptr<ActionInventorySet> CreateNew_Add(int itemID, bool addToFront = false,
                                                             int amountToAdd = 1, int playerID = -1);
    static std::shared_ptr<ActionInventorySet> CreateNew_Remove(int itemID, bool removeAllInstances = false,
                                                                int amountToRemove = 1, int playerID = -1);
    static std::shared_ptr<ActionInventorySet> CreateNew_Replace(int itemIDToAdd, int itemIDToRemove,
                                                                 int amountToAdd = 1);

    InvAction invAction = InvAction::Add;
    int parameterID = -1;
    int invID = 0;
    int replaceParameterID = -1;
    int invIDReplace = 0;
    int invNumber = 0;
    int replaceInvNumber = 0;
    bool setAmount = false;
    int amountParameterID = -1;
    int amount = 1;
    bool setPlayer = false;
    int playerID = 0;
    bool addToFront = false;
    bool removeLast = false;

private:
    // Being const, this cannot set changedThisRun; a caller has to record the change itself. The
    // target player comes in as an argument and may differ from the playerID field.
    void AddUnits(int count, int targetPlayerID) const;

    // These three start with the same defaults as invID, invIDReplace and amount.
    int runtimeInvID = 0;
    int runtimeInvIDReplace = 0;
    int runtimeAmount = 1;
    // Items given or taken earlier in this run stay given or taken: a skip replays the run.
    bool changedThisRun = false;
};

} // namespace Kel
