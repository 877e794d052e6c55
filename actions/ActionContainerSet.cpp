/*
 * Adds items to a container, deletes them from it, or moves them to the player or to another
 * container. AssignValues resolves the item, the amount and both containers, and Run works from
 * those results. Run first settles how many units are meant and which collection receives them,
 * and only then changes anything, so each early return leaves the items as they were. Run, Skip
 * and ResetLastResult share changedThisRun, which stops a skip from repeating a change.
 */
#include "actions/ActionContainerSet.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionContainerCheck.h"
#include "actions/ActionValues.h"
#include "core/KickStarter.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/RuntimeInventory.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionContainerSet, "ActionContainerSet")

void ActionContainerSet::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "containerAction", containerAction);
    ActionFields::Enum(visitor, "containerTransfer", containerTransfer);
    ActionFields::Object(visitor, "transferContainer", transferContainer);
    visitor.Field("transferContainerConstantID", transferContainerConstantID);
    visitor.Field("transferContainerParameterID", transferContainerParameterID);
    visitor.Field("invParameterID", invParameterID);
    visitor.Field("invID", invID);
    visitor.Field("invNumber", invNumber);
    visitor.Field("useActive", useActive);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "container", container);
    visitor.Field("setAmount", setAmount);
    visitor.Field("amountParameterID", amountParameterID);
    visitor.Field("amount", amount);
    visitor.Field("transferToPlayer", transferToPlayer);
    visitor.Field("removeAllInstances", removeAllInstances);
}

void ActionContainerSet::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeInvID = AssignInvItemID(parameters, invParameterID, invID);
    runtimeAmount = AssignInteger(parameters, amountParameterID, amount);
    runtimeContainer = ActionContainerCheck::ResolveContainer(parameters, useActive, parameterID, constantID,
                                                              container.Get());
    // Reset on each call, so that a receiver from an earlier call doesn't linger when the action
    // no longer transfers to another container.
    runtimeTransferContainer = nullptr;
    // Adding has no receiver, so the transfer settings are left unread and unconverted.
    if (containerAction == ContainerAction::Add) return;
    // Older data said "to the player" with a flag of its own.
    if (transferToPlayer) {
        // Clearing the flag makes the conversion happen once: from then on containerTransfer alone
        // decides, and a later change to it isn't overridden.
        transferToPlayer = false;
        containerTransfer = ContainerTransfer::TransferToPlayer;
    }
    if (containerTransfer == ContainerTransfer::TransferToOtherContainer)
        runtimeTransferContainer =
            AssignFile<Container>(parameters, transferContainerParameterID, transferContainerConstantID,
                                  transferContainer.Get(), false);
}

float ActionContainerSet::Run() {
    Container* source = runtimeContainer.Get();
    if (source == nullptr) return 0.0f;
    // Set before the remaining checks, so a run that gives up below also counts as done and Skip
    // won't try it again.
    changedThisRun = true;
    // The amount counts only with setAmount. With amount 5 and setAmount off, one unit is handled;
    // with it on, five.
    const int units = setAmount ? runtimeAmount : 1;
    // Both of these cases take whatever is there, so the unit count plays no part and isn't
    // checked below.
    const bool everyUnit = containerAction == ContainerAction::RemoveAll ||
                           (containerAction == ContainerAction::Remove && removeAllInstances);
    if (!everyUnit && !ActionValues::IsCountable(*this, units)) return 0.0f;
    InvCollection& from = source->GetInvCollection();

    // Stays null when nothing receives the items. The removal cases below read null as "delete",
    // which is why a receiver that was asked for but can't be found returns early: carrying on
    // would destroy the items instead of moving them.
    InvCollection* to = nullptr;
    if (containerAction != ContainerAction::Add) {
        if (containerTransfer == ContainerTransfer::TransferToPlayer) {
            RuntimeInventory* inventory = KickStarter::runtimeInventory();
            // Without a runtime inventory there is no player collection to receive the items, so
            // they stay in the container.
            if (inventory == nullptr) return 0.0f;
            to = &inventory->PlayerInvCollection();
        } else if (containerTransfer == ContainerTransfer::TransferToOtherContainer) {
            Container* receiver = runtimeTransferContainer.Get();
            if (receiver == nullptr) return 0.0f;
            // Both references would name the same collection, so this is turned down before any
            // transfer starts.
            if (receiver == source) {
                LogWarning("Cannot transfer the items of Container '" + source->sceneObject().name() +
                           "' into itself.");
                return 0.0f;
            }
            to = &receiver->GetInvCollection();
        }
    }

    switch (containerAction) {
    case ContainerAction::Add:
        source->Add(runtimeInvID, units);
        break;
    case ContainerAction::Remove:
        if (to == nullptr) {
            if (removeAllInstances)
                from.DeleteAllOfType(runtimeInvID);
            else
                from.Delete(runtimeInvID, units);
        } else if (removeAllInstances) {
            // Transfers are called on the receiver, with the source passed in. Leaving out the
            // count is the form used for all instances of the item.
            to->Transfer(runtimeInvID, from);
        } else {
            to->Transfer(runtimeInvID, from, units);
        }
        break;
    case ContainerAction::RemoveAll:
        if (to == nullptr)
            from.DeleteAll();
        else
            to->TransferAll(from);
        break;
    }
    return 0.0f;
}

void ActionContainerSet::Skip() {
    // After a run the change already stands, and skipping must not add or remove the items a
    // second time.
    if (!changedThisRun) Action::Skip();
}

void ActionContainerSet::ResetLastResult() {
    // Cleared so that the next pass over the list may act again; without this, a later skip would
    // do nothing.
    changedThisRun = false;
    Action::ResetLastResult();
}

std::shared_ptr<ActionContainerSet> ActionContainerSet::CreateNew_Add(Container* containerToModify,
                                                                      int itemIDToAdd, int instancesToAdd) {
    auto action = Action::CreateNew<ActionContainerSet>();
    action->containerAction = ContainerAction::Add;
    action->container = containerToModify;
    // A null container stands for the one in use, so callers can leave the container out. The
    // other two factories follow the same rule.
    action->useActive = containerToModify == nullptr;
    action->invID = itemIDToAdd;
    action->setAmount = true;
    action->amount = instancesToAdd;
    return action;
}

std::shared_ptr<ActionContainerSet> ActionContainerSet::CreateNew_Remove(Container* containerToModify,
                                                                         int itemIDToRemove,
                                                                         int instancesToRemove,
                                                                         bool transferToPlayer) {
    auto action = Action::CreateNew<ActionContainerSet>();
    action->containerAction = ContainerAction::Remove;
    action->container = containerToModify;
    action->useActive = containerToModify == nullptr;
    action->invID = itemIDToRemove;
    // Needed for the count to be read at all: asking for 3 instances without it would remove 1.
    // removeAllInstances keeps its default of false, so the count applies.
    action->setAmount = true;
    action->amount = instancesToRemove;
    action->containerTransfer =
        transferToPlayer ? ContainerTransfer::TransferToPlayer : ContainerTransfer::DoNotTransfer;
    return action;
}

std::shared_ptr<ActionContainerSet> ActionContainerSet::CreateNew_RemoveAll(Container* containerToModify,
                                                                            bool transferToPlayer) {
    auto action = Action::CreateNew<ActionContainerSet>();
    // No item or amount is set, because this action empties the container whatever it holds.
    action->containerAction = ContainerAction::RemoveAll;
    action->container = containerToModify;
    action->useActive = containerToModify == nullptr;
    action->containerTransfer =
        transferToPlayer ? ContainerTransfer::TransferToPlayer : ContainerTransfer::DoNotTransfer;
    return action;
}

} // namespace Kel
