/*
 * Declares the check on carried items, with the choices of what is counted and for which player.
 * The public fields hold the stored setup that VisitFields exposes, while the private pair holds
 * what AssignValues works out for CheckCondition.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"

#include <memory>

namespace Kel {

enum class InvCheckType { CarryingSpecificItem = 0, NumberOfItemsCarrying = 1 };
// Specific and Any take effect only while player switching is allowed and inventories are not
// shared; otherwise the check behaves as for Active.
enum class PlayerToCheck { Active = 0, Specific = 1, Any = 2 };

// Whether a player carries an item, or how many items they carry.
class ActionInventoryCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionInventoryCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInventoryCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void Upgrade() override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionInventoryCheck> CreateNew_CarryingSpecificItem(int itemID);
    static std::shared_ptr<ActionInventoryCheck> CreateNew_NumberOfItemsCarrying(int numItems,
                                                                                 IntCondition condition);

    int parameterID = -1;
    int invID = 0;
    int invNumber = 0;
    InvCheckType invCheckType = InvCheckType::CarryingSpecificItem;
    // Read only for NumberOfItemsCarrying, where true narrows the count to categoryIDToCheck.
    bool checkNumberInCategory = false;
    int categoryIDToCheck = 0;
    // Read only for CarryingSpecificItem: false asks for at least one unit, true compares the
    // count with runtimeIntValue.
    bool doCount = false;
    int intValueParameterID = -1;
    int intValue = 1;
    IntCondition intCondition = IntCondition::EqualTo;
    bool setPlayer = false;
    int playerID = 0;
    PlayerToCheck playerToCheck = PlayerToCheck::Active;

private:
    // Until AssignValues has run, these defaults apply whatever invID and intValue say.
    int runtimeInvID = 0;
    int runtimeIntValue = 1;
};

} // namespace Kel
