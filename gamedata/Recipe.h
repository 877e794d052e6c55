#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;
class InvCollection;
class InvItem;

enum class OnCreateRecipe { JustMoveToInventory = 0, SelectItem = 1, RunActionList = 2 };

// One item a recipe needs, optionally in a numbered slot of the crafting area.
class Ingredient {
public:
    Kel::InvItem* GetInvItem() const;
    int ItemID() const { return itemID; }
    int CraftingIndex() const { return slotNumber - 1; }
    // One for an item that is not carried several to a stack.
    int Amount() const;

    int itemID = 0;
    int amount = 1;
    int slotNumber = 1;
};

// A crafting recipe: ingredients in, one item out.
class Recipe {
public:
    Recipe() = default;
    // The first free id, labelled "Recipe " + (id + 1).
    explicit Recipe(const std::vector<int>& idArray);

    bool CanBeCrafted(const InvCollection& invCollection) const;
    // The collection holds an item that no ingredient names.
    bool HasInvalidItems(const InvCollection& invCollection) const;
    const Ingredient* GetIngredientForIndex(int index) const;
    bool RequiresItem(const Kel::InvItem* invItem) const;

    std::string label;
    int id = 0;
    std::vector<Ingredient> ingredients;
    int resultID = 0;
    bool useSpecificSlots = false;
    OnCreateRecipe onCreateRecipe = OnCreateRecipe::JustMoveToInventory;
    std::shared_ptr<ActionListAsset> invActionList;
    std::shared_ptr<ActionListAsset> actionListOnCreate;
};

} // namespace Kel
