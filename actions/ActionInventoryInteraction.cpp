/*
 * Switches one interaction on or off for the stacks of an item that the player holds. AssignValues
 * settles the item ID, then Run collects the matching stacks and changes the state on each valid
 * one. The change is made to the held stacks and not to the item's definition, so an item that is
 * not held is left alone with a warning.
 */
#include "actions/ActionInventoryInteraction.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeInventory.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventoryInteraction, "ActionInventoryInteraction")

void ActionInventoryInteraction::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("invID", invID);
    visitor.Field("invNumber", invNumber);
    ActionFields::Enum(visitor, "invInteractionType", invInteractionType);
    visitor.Field("interactionID", interactionID);
    ActionFields::Enum(visitor, "changeType", changeType);
}

void ActionInventoryInteraction::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeInvID = AssignInvItemID(parameters, parameterID, invID);
}

float ActionInventoryInteraction::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) return 0.0f;
    const auto settings = KickStarter::settingsManager();
    // Standard interactions can be switched only when the rule is not Single. Combine interactions
    // skip this test, and so does everything when there are no settings.
    if (invInteractionType == InvInteractionType::Standard && settings &&
        settings->InventoryInteractionsRule() == InventoryInteractions::Single) {
        LogWarning(
            "Cannot change the state of Standard Inventory interactions unless 'Inventory interactions' is "
            "set to 'Multiple'.");
        return 0.0f;
    }
    // One item can be spread over several stacks, each with its own interaction state, so all of
    // them are fetched and changed alike.
    const auto stacks = inventory->PlayerInvCollection().GetAllInstances(runtimeInvID);
    if (stacks.empty()) {
        LogWarning("Cannot change the Interaction state of the Inventory Item " +
                   std::to_string(runtimeInvID) +
                   " because no instances of the item are currently held by the Player!");
        return 0.0f;
    }
    // Any value other than Enable switches the interaction off.
    const bool on = changeType == ChangeType::Enable;
    for (const auto& stack : stacks) {
        // An invalid entry is passed over, so the stacks after it still get the change.
        if (!InvInstance::IsValid(stack)) continue;
        // The type decides which set of interactions interactionID refers to, so changing the type
        // alone makes the same number address a different state.
        if (invInteractionType == InvInteractionType::Standard)
            stack->SetInteractionState(interactionID, on, false);
        else
            stack->SetCombineInteractionState(interactionID, on, true);
    }
    return 0.0f;
}

// The type is fixed by the factory, and this one is bound by the interactions rule that Run tests.
std::shared_ptr<ActionInventoryInteraction>
ActionInventoryInteraction::CreateNew_StandardInteraction(int itemID, int interactionID,
                                                          ChangeType changeType) {
    auto action = Action::CreateNew<ActionInventoryInteraction>();
    action->invInteractionType = InvInteractionType::Standard;
    action->invID = itemID;
    action->interactionID = interactionID;
    action->changeType = changeType;
    return action;
}

// Unlike its standard counterpart, the action built here works under the Single rule as well.
std::shared_ptr<ActionInventoryInteraction>
ActionInventoryInteraction::CreateNew_CombineInteraction(int itemID, int interactionID,
                                                         ChangeType changeType) {
    auto action = Action::CreateNew<ActionInventoryInteraction>();
    action->invInteractionType = InvInteractionType::Combine;
    action->invID = itemID;
    action->interactionID = interactionID;
    action->changeType = changeType;
    return action;
}

} // namespace Kel
