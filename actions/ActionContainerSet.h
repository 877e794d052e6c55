/*
 * Declares the action that changes what a container holds, along with the two enums that choose
 * the operation and the destination. The operation decides which settings matter: the destination
 * is read only for removals, and the item only when a single kind is added or removed. The three
 * factories fill in matching sets of fields for use from code.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>

namespace Kel {

class Container;

// Remove deals with one kind of item, RemoveAll with the whole contents.
enum class ContainerAction { Add = 0, Remove = 1, RemoveAll = 2 };
// DoNotTransfer means that removed items are deleted. Adding ignores this choice.
enum class ContainerTransfer { DoNotTransfer = 0, TransferToPlayer = 1, TransferToOtherContainer = 2 };

// Adds items to a container, or takes them out: away, to the player or into another container.
class ActionContainerSet : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionContainerSet"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionContainerSet>(*this); }
    ActionCategory Category() const override { return ActionCategory::Container; }
    std::string Title() const override { return "Add or remove"; }
    std::string Description() const override { return "Adds or removes Inventory items from a Container."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    void ResetLastResult() override;

    static std::shared_ptr<ActionContainerSet> CreateNew_Add(Container* containerToModify, int itemIDToAdd,
                                                             int instancesToAdd = 1);
    static std::shared_ptr<ActionContainerSet> CreateNew_Remove(Container* containerToModify,
                                                                int itemIDToRemove, int instancesToRemove = 1,
                                                                bool transferToPlayer = false);
    static std::shared_ptr<ActionContainerSet> CreateNew_RemoveAll(Container* containerToModify,
                                                                   bool transferToPlayer = false);

    ContainerAction containerAction = ContainerAction::Add;
    ContainerTransfer containerTransfer = ContainerTransfer::DoNotTransfer;
    Ostra::Ref<Container> transferContainer;
    int transferContainerConstantID = 0;
    int transferContainerParameterID = -1;
    // Filled only when the items go to another container; null in the other cases.
    Ostra::Ref<Container> runtimeTransferContainer;
    int invParameterID = -1;
    int invID = 0;
    int invNumber = 0;
    bool useActive = false;
    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<Container> container;
    Ostra::Ref<Container> runtimeContainer;
    // Off means one unit, whatever amount or its parameter says.
    bool setAmount = false;
    int amountParameterID = -1;
    int amount = 1;
    // Older form of TransferToPlayer. AssignValues turns it into containerTransfer for removals
    // and clears it.
    bool transferToPlayer = false;
    // Read only with Remove; it makes the amount irrelevant.
    bool removeAllInstances = false;

private:
    // The item and amount after parameters are applied. The authored fields keep their values, so
    // each AssignValues call starts from the same settings.
    int runtimeInvID = 0;
    int runtimeAmount = 1;
    // Items moved earlier in this run stay moved: a skip replays the run.
    bool changedThisRun = false;
};

} // namespace Kel
