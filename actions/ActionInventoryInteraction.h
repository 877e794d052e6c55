/*
 * Declares the action that changes an interaction's state on held stacks. The item can come
 * through a parameter, while the interaction ID and the direction of the change are used as
 * stored. Its effect is limited to stacks held at the moment Run is called.
 */
#pragma once

#include "actionlists/Action.h"
#include "actions/ChangeType.h"

#include <memory>

namespace Kel {

// Selects both the setter that Run calls on each stack and whether the interactions rule can block
// the change.
enum class InvInteractionType { Standard = 0, Combine = 1 };

// Enables or disables an interaction of the stacks of an item that the player holds.
class ActionInventoryInteraction : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionInventoryInteraction"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionInventoryInteraction>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Inventory; }
    std::string Title() const override { return "Change interaction"; }
    std::string Description() const override {
        return "Enables or disables an Inventory interaction.  This will only affect items that are already "
               "present "
               "in the Player's inventory";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionInventoryInteraction>
    CreateNew_StandardInteraction(int itemID, int interactionID, ChangeType changeType);
    static std::shared_ptr<ActionInventoryInteraction>
    CreateNew_CombineInteraction(int itemID, int interactionID, ChangeType changeType);

    int parameterID = -1;
    int invID = 0;
    int invNumber = 0;
    InvInteractionType invInteractionType = InvInteractionType::Standard;
    // Handed to the stack as it is, without a check in this class that the item has such an
    // interaction.
    int interactionID = 0;
    ChangeType changeType = ChangeType::Enable;

private:
    // Set by AssignValues, which must come before Run; until then it is 0 whatever invID holds.
    int runtimeInvID = 0;
};

} // namespace Kel
