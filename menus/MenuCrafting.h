#pragma once

#include "menus/MenuElement.h"

#include <memory>
#include <optional>
#include <vector>

namespace Kel {

class InvInstance;

// Which side of crafting a crafting element shows.
enum class CraftingElementType { Ingredients = 0, Output = 1 };

// A menu element that shows the ingredients of crafting, or its result.
class MenuCrafting : public MenuElement {
public:
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;

    // The valid stack in the slot; none for an empty slot.
    std::shared_ptr<InvInstance> GetInstance(int slot) const;
    // The position of the stack among those shown; none when it is not shown.
    std::optional<int> GetItemSlot(const InvInstance* stack) const;
    // Works out the result of the ingredients; an ingredients element has none.
    void SetOutput();

    CraftingElementType craftingType = CraftingElementType::Ingredients;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    std::vector<std::shared_ptr<InvInstance>> invInstances;
};

} // namespace Kel
