#pragma once

#include "platform/Object.h"

namespace Kel {

class Container;

// Ordered slots of item stacks: the player's inventory or a container's contents.
class InvCollection {
public:
    InvCollection() = default;
    explicit InvCollection(bool playerInventory) : isPlayerInventory(playerInventory) {}
    explicit InvCollection(Container* container);

    bool IsPlayerInventory() const { return isPlayerInventory; }
    Container* GetSourceContainer() const;

private:
    bool isPlayerInventory = false;
    Ostra::Ref<Container> sourceContainer;
};

} // namespace Kel
