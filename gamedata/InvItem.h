#pragma once

#include "gamedata/CursorIcon.h"
#include "gamedata/HotspotPrefix.h"
#include "gamedata/ITranslatable.h"
#include "gamedata/InvVar.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
class Template;
} // namespace Ostra

namespace Kel {

class ActionListAsset;
class Menu;

enum class ItemStackingMode { All = 0, Single = 1, Stack = 2 };

// An interaction of an item. A stored idPlusOne of 0 means that no id has been given yet.
class InvInteractionBase {
public:
    int ID() const { return idPlusOne - 1; }
    void SetID(int value) { idPlusOne = value + 1; }

    std::shared_ptr<ActionListAsset> actionList;
    int idPlusOne = 0;
};

// A use interaction, chosen by its icon's id.
class InvInteraction : public InvInteractionBase {
public:
    InvInteraction() = default;
    InvInteraction(const CursorIcon& interactionIcon, const std::vector<InvInteraction>& invInteractions);
    // Gives an id above those of the others when none has been given.
    void Upgrade(const std::vector<InvInteraction>& allInteractions);

    CursorIcon icon;
    bool disabledOnStart = false;
};

// What happens when another item is used on this one.
class InvCombineInteraction : public InvInteractionBase {
public:
    InvCombineInteraction() = default;
    InvCombineInteraction(int otherItemID, std::shared_ptr<ActionListAsset> list,
                          const std::vector<InvCombineInteraction>& combineInteractions);
    void Upgrade(const std::vector<InvCombineInteraction>& allInteractions);

    int combineID = 0;
    bool disabledOnStart = false;
};

// An item definition of the inventory manager, by integer id.
class InvItem : public ITranslatable, public std::enable_shared_from_this<InvItem> {
public:
    // The first free id of the array.
    explicit InvItem(const std::vector<int>& idArray);
    explicit InvItem(int itemID);
    InvItem(const InvItem& other);
    InvItem& operator=(const InvItem&) = delete;

    // Brings old data up to date.
    void Upgrade();
    // The display name in the language, with its tokens replaced.
    std::string GetLabel(int languageNumber) const;
    InvVar* GetProperty(int ID);
    bool DoesHaveInventoryInteraction(const InvItem* invItem) const;
    bool HasCursorIcon() const;

    // Shortcuts through a stack of one.
    void RunUseInteraction(int iconID = -1);
    void RunExamineInteraction();
    void CombineWithSelf();
    void CombineWithItem(int otherItemID);
    void CombineWithItem(InvItem* otherItem);
    void Select();
    void ShowInteractionMenu(Menu* menu, bool includeInventoryItems);
    void ShowInteractionMenus();
    // This definition as a shared handle: the owning one when the manager holds it.
    std::shared_ptr<InvItem> Handle();

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    std::string label;
    int id = 0;
    std::string altLabel;
    bool carryOnStart = false;
    bool carryOnStartNotDefault = false;
    std::vector<int> carryOnStartIDs;
    std::vector<InvVar> vars;
    bool canCarryMultiple = false;
    int count = 0;
    bool canBeLowerCase = false;
    int maxCount = 999;
    ItemStackingMode itemStackingMode = ItemStackingMode::All;
    std::shared_ptr<Ostra::Texture2D> tex;
    std::shared_ptr<Ostra::Texture2D> activeTex;
    std::shared_ptr<Ostra::Texture2D> selectedTex;
    std::shared_ptr<Ostra::Template> linkedTemplate;
    CursorIcon cursorIcon;
    int lineID = -1;
    int useIconID = 0;
    int binID = -1;
    bool overrideUseSyntax = false;
    HotspotPrefix hotspotPrefix1{"Use"};
    HotspotPrefix hotspotPrefix2{"on"};
    std::shared_ptr<ActionListAsset> useActionList;
    std::shared_ptr<ActionListAsset> lookActionList;
    std::vector<InvInteraction> interactions;
    std::vector<InvCombineInteraction> combineInteractions;
    std::vector<std::shared_ptr<ActionListAsset>> combineActionList;
    std::vector<int> combineID;
    std::shared_ptr<ActionListAsset> unhandledActionList;
    std::shared_ptr<ActionListAsset> unhandledCombineActionList;
    int carryOnStartID = -1;
    bool useSeparateSlots = false;
    bool selectSingle = false;
};

} // namespace Kel
