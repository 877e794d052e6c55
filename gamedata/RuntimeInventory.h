#pragma once

#include "platform/Component.h"

namespace Kel {

class InvInstance;

// The player's inventory, the selected item and crafting.
class RuntimeInventory : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.RuntimeInventory"; }

    void OnInitPersistentEngine();
    // No item selected.
    void SetNull();
    void RemoveRecipes();

    InvInstance* selectedInstance = nullptr;
    InvInstance* hoverInstance = nullptr;
};

} // namespace Kel
