/*
 * Declares the select action, its two commands and the rule for items that are not held. The
 * stored fields feed AssignValues, which fills the private runtime pair, and Run passes on to the
 * private helper when an amount is in play.
 */
#pragma once

#include "actionlists/Action.h"
#include "gamedata/InvInstance.h"

#include <memory>

namespace Kel {

enum class InventorySelectType { SelectItem = 0, DeselectActive = 1 };
// IgnoreCurrentInventory selects without regard to what is held, while AddIfNotCarrying puts the
// item into the player's collection when it is missing.
enum class CarryCondition { OnlyIfCarrying = 0, AddIfNotCarrying = 1, IgnoreCurrentInventory = 2 };

// Selects an item as though the player had clicked it, or deselects the selected one.
class ActionInventorySelect : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionInventorySelect"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInventorySelect>(*this); }
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string Title() const override { return "Select"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void Upgrade() override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionInventorySelect>
    CreateNew_Select(int itemID, bool addIfNotCarrying = false,
                     SelectItemMode selectItemMode = SelectItemMode::Use);
    static std::shared_ptr<ActionInventorySelect> CreateNew_DeselectActive();

    InventorySelectType selectType = InventorySelectType::SelectItem;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    CarryCondition carryCondition = CarryCondition::OnlyIfCarrying;
    // Takes effect through Upgrade, which turns it into CarryCondition::AddIfNotCarrying; Run does
    // not read it.
    bool giveToPlayer = false;
    // Counts only for items whose definition allows carrying multiples.
    bool setAmount = false;
    int amountParameterID = -1;
    int amount = 1;
    int parameterID = -1;
    int invID = 0;
    int invNumber = 0;

private:
    // It is const because it changes the inventory and its stacks, not the fields of this action.
    void SelectCounted(const InvItem& item, int count) const;

    int runtimeInvID = 0;
    int runtimeAmount = 1;
};

} // namespace Kel
