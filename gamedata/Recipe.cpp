/*
 * Decides whether the contents of a crafting collection satisfy a recipe. Any item the recipe does
 * not name rules it out first. After that, either the total count of each ingredient is compared,
 * or, with specific slots, the collection is checked position by position.
 */
#include "gamedata/Recipe.h"

#include "core/FirstFreeID.h"
#include "core/KickStarter.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InventoryManager.h"
#include "platform/StringUtil.h"

#include <algorithm>

namespace Kel {

InvItem* Ingredient::GetInvItem() const {
    const auto inventoryManager = KickStarter::inventoryManager();
    return inventoryManager ? inventoryManager->GetItem(itemID) : nullptr;
}

// The stored amount counts only for items that can be carried several at a time: an amount of 5 on
// a single-carry item, or on an item that cannot be found, gives 1.
int Ingredient::Amount() const {
    const InvItem* item = GetInvItem();
    return item != nullptr && item->canCarryMultiple ? amount : 1;
}

Recipe::Recipe(const std::vector<int>& idArray) : id(FirstFreeID(idArray)) {
    label = "Recipe " + Ostra::StringUtil::IntToString(id + 1);
}

bool Recipe::RequiresItem(const InvItem* invItem) const {
    return invItem != nullptr &&
           std::any_of(ingredients.begin(), ingredients.end(),
                       [invItem](const Ingredient& i) { return i.itemID == invItem->id; });
}

bool Recipe::HasInvalidItems(const InvCollection& invCollection) const {
    for (const auto& slot : invCollection.InvInstances())
        if (InvInstance::IsValid(slot) && !RequiresItem(slot->GetInvItem())) return true;
    return false;
}

// Slot numbers start at 1 and indices at 0, so slot 1 answers to index 0. If two ingredients share
// a slot, the first listed is returned.
const Ingredient* Recipe::GetIngredientForIndex(int index) const {
    for (const Ingredient& ingredient : ingredients)
        if (ingredient.CraftingIndex() == index) return &ingredient;
    return nullptr;
}

bool Recipe::CanBeCrafted(const InvCollection& invCollection) const {
    if (ingredients.empty() || HasInvalidItems(invCollection)) return false;
    if (!useSpecificSlots) {
        return std::all_of(ingredients.begin(), ingredients.end(), [&](const Ingredient& ingredient) {
            return invCollection.GetCount(ingredient.itemID, true) >= ingredient.Amount();
        });
    }

    // The cast to int comes before the subtraction, so an empty collection gives -1 rather than
    // wrapping around. The range is then widened to the highest ingredient: with 2 slots and an
    // ingredient in slot 4, lastIndex becomes 3 and that missing ingredient is still checked.
    int lastIndex = static_cast<int>(invCollection.InvInstances().size()) - 1;
    for (const Ingredient& ingredient : ingredients)
        lastIndex = std::max(lastIndex, ingredient.CraftingIndex());
    if (lastIndex < 0) return false;
    for (int index = 0; index <= lastIndex; ++index) {
        const Ingredient* ingredient = GetIngredientForIndex(index);
        const auto stack = invCollection.GetInstanceAtIndex(index);
        if (stack) {
            // A filled slot must have an ingredient meant for it, hold that item and hold enough
            // of it; more than enough also passes.
            if (ingredient == nullptr || ingredient->itemID != stack->ItemID() ||
                stack->Count() < ingredient->Amount())
                return false;
        } else if (ingredient != nullptr) {
            // An empty slot is fine unless an ingredient belongs there.
            return false;
        }
    }
    return true;
}

} // namespace Kel
