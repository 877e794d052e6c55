#pragma once

#include "core/KelEnums.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "platform/Component.h"
#include "platform/GUIStyle.h"
#include "platform/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Container;
class InvItem;
class Menu;
class MenuCrafting;
class MenuInventoryBox;
class Recipe;
struct MainData;
enum class MouseState;

// The player's inventory, the selected item and crafting.
class RuntimeInventory : public Ostra::ScriptBehaviour {
public:
    RuntimeInventory();
    ~RuntimeInventory() override;
    std::string_view TypeName() const override { return "Kel.RuntimeInventory"; }

    void OnEnable() override;
    void OnDisable() override;
    // Items' cursor icons drop the frames they cut from their textures.
    void OnApplicationQuit() override;
    void OnInitPersistentEngine();

    // The player's collection becomes the start items.
    void AssignStartingItems();
    // The start items of one player (-1: the default start); none without an inventory manager.
    std::shared_ptr<InvCollection> GetItemsOnStart(int playerID);

    void SelectItem(const std::shared_ptr<InvInstance>& invInstance,
                    SelectItemMode mode = SelectItemMode::Use);
    void SelectItemByID(int itemID, SelectItemMode mode = SelectItemMode::Use, bool ignoreInventory = false);
    void ReselectLastItem();
    // No item selected.
    void SetNull();
    void ShowInteractions(const std::shared_ptr<InvInstance>& invInstance);
    void ClearHoverItem() { hoverInstance = nullptr; }
    // The stack under the pointer in a menu; the element decides whether the label names it.
    void SetHoverItem(const std::shared_ptr<InvInstance>& invInstance,
                      const MenuInventoryBox* menuInventoryBox);
    void SetHoverItem(const std::shared_ptr<InvInstance>& invInstance, const MenuCrafting* menuCrafting);

    void Add(int itemID, int amount = 1, bool selectAfter = false, int playerID = -1,
             bool addToFront = false);
    void Add(const std::shared_ptr<InvInstance>& invInstance, bool selectAfter = false, int playerID = -1,
             bool addToFront = false);
    void AddToOtherPlayer(const std::shared_ptr<InvInstance>& invInstance, int playerID, bool addToFront);
    // `amount` units of the item in stacks of its maxCount, into the player's record at once.
    void AddToOtherPlayer(int itemID, int amount, int playerID, bool addToFront);
    void Replace(int addID, int removeID, int addAmount = 1);
    void Remove(int itemID);
    void Remove(const InvInstance* invInstance);
    void Remove(int itemID, int amount);
    void Remove(const std::string& itemName, int amount);
    void RemoveAll();
    void RemoveFromOtherPlayer(int itemID, int playerID);
    void RemoveFromOtherPlayer(int itemID, int amount, int playerID);
    void RemoveFromOtherPlayer(int itemID, int amount, bool setAmount, int playerID);
    void AssignPlayerInventory(InvCollection invCollection);

    int GetCount(int itemID) const;
    int GetCount(int itemID, int playerID) const;
    int GetCountFromAllPlayers(int itemID) const;
    int GetNumberOfItemsCarried(bool includeMultipleInSameSlot) const;
    int GetNumberOfItemsCarried(int playerID, bool includeMultipleInSameSlot) const;
    int GetNumberOfItemsCarriedByAllPlayers(bool includeMultipleInSameSlot) const;
    int GetNumberOfItemsCarriedInCategory(int categoryID, bool includeMultipleInSameSlot) const;
    int GetNumberOfItemsCarriedInCategory(int categoryID, int playerID, bool includeMultipleInSameSlot) const;
    int GetNumberOfItemsCarriedInCategoryByAllPlayers(int categoryID, bool includeMultipleInSameSlot) const;
    std::shared_ptr<InvInstance> GetInstance(int itemID) const;
    std::shared_ptr<InvInstance> GetInstance(const std::string& itemName) const;
    std::vector<std::shared_ptr<InvInstance>> GetInstances(int itemID) const;
    std::vector<std::shared_ptr<InvInstance>> GetInstances(const std::string& itemName) const;
    Kel::InvItem* GetItem(int itemID) const;
    Kel::InvItem* GetItem(const std::string& itemName) const;
    bool IsCarryingItem(int itemID) const;
    bool IsCarryingItem(const Kel::InvItem* invItem) const;
    bool IsCarryingItem(const InvInstance* invInstance) const;

    const std::shared_ptr<InvInstance>& SelectedInstance() const { return selectedInstance; }
    Kel::InvItem* SelectedItem() const;
    const std::shared_ptr<InvInstance>& LastSelectedInstance() const { return lastSelectedInstance; }
    Kel::InvItem* LastSelectedItem() const;
    const std::shared_ptr<InvInstance>& HoverInstance() const { return hoverInstance; }
    Kel::InvItem* hoverItem() const;
    const std::shared_ptr<InvInstance>& HighlightInstance() const { return highlightInstance; }
    const std::shared_ptr<InvInstance>& LastClickedInstance() const { return lastClickedInstance; }
    void SetLastClickedInstance(std::shared_ptr<InvInstance> value) {
        lastClickedInstance = std::move(value);
    }
    Kel::InvItem* LastClickedItem() const;
    bool ShowHoverLabel() const { return showHoverLabel; }
    InvCollection& PlayerInvCollection() { return *playerInvCollection; }
    const InvCollection& PlayerInvCollection() const { return *playerInvCollection; }
    const std::shared_ptr<InvCollection>& PlayerInvCollectionPtr() const { return playerInvCollection; }
    InvCollection& CraftingInvCollection() { return craftingInvCollection; }
    const InvCollection& CraftingInvCollection() const { return craftingInvCollection; }
    std::vector<Kel::InvItem*> localItems() const;

    // The first recipe of the manager that the crafting area makes, or none.
    Recipe* CalculateRecipe() const;
    // Refused, with every ingredient kept, when the result cannot be added to the player's items.
    void PerformCrafting(const Recipe& recipe, bool selectAfter);
    // Ingredients left in the crafting area go back to the player.
    void RemoveRecipes();

    void HighlightItem(int itemID, HighlightType highlightType);
    void HighlightItem(const std::shared_ptr<InvInstance>& invInstance, HighlightType highlightType);
    void HighlightItemOnInstant(int itemID);
    void HighlightItemOffInstant();
    void DrawHighlighted(const Ostra::Rect& rect);
    HighlightState GetHighlightState() const { return highlightState; }
    float Pulse() const { return pulse; }

    void LoadMainData(const MainData& mainData);

    // Draws the selected stack's count at the pointer, in the cursor manager's count style.
    virtual void DrawSelectedInventoryCount();
    virtual std::string GetInventoryCountText() const;
    // A game may refuse items from some containers.
    virtual bool CanTransferContainerItemsToInventory(Container* container,
                                                      const InvInstance* invInstance) const;

    // A click on an inventory box's slot, by the box's type; false when it is not handled.
    bool ProcessInventoryBoxClick(Menu* menu, MenuInventoryBox* inventoryBox, int slot,
                                  MouseState mouseState);

    // Drops the entries at the end that are not valid stacks.
    static std::vector<std::shared_ptr<InvInstance>>&
    RemoveEmptySlots(std::vector<std::shared_ptr<InvInstance>>& list);
    // Without reordering, drops every entry that is not a valid stack.
    static std::vector<std::shared_ptr<InvInstance>>&
    ReorderItems(std::vector<std::shared_ptr<InvInstance>>& list);

private:
    void OnInitialiseScene();
    void OnInventoryInteract();
    void OnUpdatePlayableScreenArea();
    std::shared_ptr<InvCollection> CollectionOfPlayer(int playerID) const;
    bool IsCurrentPlayer(int playerID) const;

    std::shared_ptr<InvCollection> playerInvCollection;
    InvCollection craftingInvCollection;
    std::shared_ptr<InvInstance> selectedInstance;
    std::shared_ptr<InvInstance> lastSelectedInstance;
    std::shared_ptr<InvInstance> hoverInstance;
    std::shared_ptr<InvInstance> highlightInstance;
    bool showHoverLabel = true;
    std::shared_ptr<InvInstance> lastClickedInstance;
    HighlightState highlightState = HighlightState::None;
    float pulse = 0.0f;
    int pulseDirection = 0;
    Ostra::GUIStyle countStyle;
    TextEffects countTextEffects = TextEffects::None;
};

} // namespace Kel
