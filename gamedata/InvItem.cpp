/*
 * Builds item definitions, converts the old fields in them and offers shortcuts that act on an
 * item without an existing stack. The use, examine, combine and select shortcuts put the
 * definition, through Handle(), into a new stack of one and leave the work to InvInstance or the
 * runtime inventory. Copying a definition runs Upgrade() on the copy, which also picks up defaults
 * from the inventory manager when there is one. For translation an item is a numbered list: entry
 * 0 is its name and the entries after it are its properties.
 */
#include "gamedata/InvItem.h"

#include "core/FirstFreeID.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/Application.h"
#include "platform/StringUtil.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

namespace {

// Only an interaction without an id takes one, above every run of ids it meets in the list.
template <class T> void GiveInteractionID(T& interaction, const std::vector<T>& allInteractions) {
    if (interaction.idPlusOne != 0) return;
    interaction.idPlusOne = 1;
    // One pass in list order: stored values 1, 2, 5 move it from 1 to 2 to 3, so ID() returns 2.
    // The address test matters when the interaction is itself in the list, where it would
    // otherwise match itself and move up once more.
    for (const T& other : allInteractions)
        if (&other != &interaction && other.idPlusOne == interaction.idPlusOne)
            interaction.idPlusOne = other.idPlusOne + 1;
}

} // namespace

InvInteraction::InvInteraction(const CursorIcon& interactionIcon,
                               const std::vector<InvInteraction>& invInteractions)
    : icon(interactionIcon) {
    Upgrade(invInteractions);
}

void InvInteraction::Upgrade(const std::vector<InvInteraction>& allInteractions) {
    GiveInteractionID(*this, allInteractions);
}

InvCombineInteraction::InvCombineInteraction(int otherItemID, std::shared_ptr<ActionListAsset> list,
                                             const std::vector<InvCombineInteraction>& combineInteractions)
    : combineID(otherItemID) {
    actionList = std::move(list);
    Upgrade(combineInteractions);
}

void InvCombineInteraction::Upgrade(const std::vector<InvCombineInteraction>& allInteractions) {
    GiveInteractionID(*this, allInteractions);
}

InvItem::InvItem(const std::vector<int>& idArray) : InvItem(FirstFreeID(idArray)) {}

InvItem::InvItem(int itemID) : id(itemID) {
    // label is declared before id, so an initialiser for it that read the member id would run too
    // early; in the body id is already set. Id 0 gives "Inventory item 1".
    label = "Inventory item " + Ostra::StringUtil::IntToString(id + 1);
}

// Textures, the template and action lists are shared with the source, while the lists holding them
// are the copy's own. The copy belongs to no shared handle until one is made for it. A new field
// must be added to this list by hand, or copies get its default.
InvItem::InvItem(const InvItem& other)
    : ITranslatable(other), std::enable_shared_from_this<InvItem>(), label(other.label), id(other.id),
      altLabel(other.altLabel), carryOnStart(other.carryOnStart),
      carryOnStartNotDefault(other.carryOnStartNotDefault), carryOnStartIDs(other.carryOnStartIDs),
      canCarryMultiple(other.canCarryMultiple), count(other.count), canBeLowerCase(other.canBeLowerCase),
      maxCount(other.maxCount), itemStackingMode(other.itemStackingMode), tex(other.tex),
      activeTex(other.activeTex), selectedTex(other.selectedTex), linkedTemplate(other.linkedTemplate),
      lineID(other.lineID), useIconID(other.useIconID), binID(other.binID),
      overrideUseSyntax(other.overrideUseSyntax), hotspotPrefix1(other.hotspotPrefix1),
      hotspotPrefix2(other.hotspotPrefix2), useActionList(other.useActionList),
      lookActionList(other.lookActionList), interactions(other.interactions),
      combineInteractions(other.combineInteractions), combineActionList(other.combineActionList),
      combineID(other.combineID), unhandledActionList(other.unhandledActionList),
      unhandledCombineActionList(other.unhandledCombineActionList), carryOnStartID(other.carryOnStartID),
      useSeparateSlots(other.useSeparateSlots), selectSingle(other.selectSingle) {
    cursorIcon.Copy(other.cursorIcon, true);
    for (const InvVar& property : other.vars)
        vars.emplace_back(property);
    Upgrade();

    // Without a manager the copy keeps a binID of -1; with one it falls into the first category.
    const auto inventoryManager = KickStarter::inventoryManager();
    if (binID == -1 && inventoryManager && !inventoryManager->bins.empty())
        binID = inventoryManager->bins.front().id;
    // Pairs the properties by position and not by id, so the item's list must follow the order of
    // the manager's. The shorter list ends the loop.
    if (Ostra::Application::isPlaying() && inventoryManager) {
        for (std::size_t i = 0; i < vars.size() && i < inventoryManager->invVars.size(); ++i)
            if (vars[i].type == VariableType::PopUp)
                vars[i].popUpsLineID = inventoryManager->invVars[i].popUpsLineID;
    }
}

// Can be run again without harm: each old field is reset once its value has moved, so a second run
// finds nothing to convert.
void InvItem::Upgrade() {
    if (maxCount < 1) maxCount = 999;
    // A list that already has entries wins, and the old single id is then left unused.
    if (carryOnStartID >= 0 && carryOnStartIDs.empty()) {
        carryOnStartIDs.push_back(carryOnStartID);
        carryOnStartID = -1;
    }
    // Separate slots become a stack limit of one, which replaces whatever maxCount held, the 999
    // set above included.
    if (canCarryMultiple && useSeparateSlots) {
        maxCount = 1;
        useSeparateSlots = false;
    }
    if (selectSingle) {
        selectSingle = false;
        itemStackingMode = ItemStackingMode::Single;
    }
    // The two old parallel lists replace the current combine interactions entirely. An id without
    // a matching action list gets a null one.
    if (!combineID.empty()) {
        combineInteractions.clear();
        for (std::size_t i = 0; i < combineID.size(); ++i) {
            std::shared_ptr<ActionListAsset> list =
                i < combineActionList.size() ? combineActionList[i] : nullptr;
            // The interaction is numbered against those built so far, so it must be made before it
            // is pushed: three old entries get the ids 0, 1 and 2.
            InvCombineInteraction interaction(combineID[i], list, combineInteractions);
            combineInteractions.push_back(interaction);
        }
        combineID.clear();
        combineActionList.clear();
    }
}

std::string InvItem::GetLabel(int languageNumber) const {
    std::string text = altLabel.empty() ? label : altLabel;
    if (languageNumber > 0)
        text = RuntimeLanguages::Translate(text, lineID, languageNumber, Kel_TextType::InventoryItem);
    // Tokens are replaced last, so that those in a translated text are replaced too.
    return KelGame::ConvertTokens(text);
}

// The pointer leads into vars and is good only until that list grows or is replaced.
InvVar* InvItem::GetProperty(int ID) {
    if (ID < 0) return nullptr;
    for (InvVar& property : vars)
        if (property.id == ID) return &property;
    return nullptr;
}

// Looks one way only: an interaction stored on the other item for this one does not count.
bool InvItem::DoesHaveInventoryInteraction(const InvItem* invItem) const {
    if (invItem == nullptr) return false;
    for (const InvCombineInteraction& interaction : combineInteractions)
        if (interaction.combineID == invItem->id) return true;
    return false;
}

bool InvItem::HasCursorIcon() const {
    return tex != nullptr || cursorIcon.texture != nullptr;
}

// The lock gives an empty handle for a definition that no shared pointer holds, where
// shared_from_this() would throw. The fallback deletes nothing and keeps nothing alive.
std::shared_ptr<InvItem> InvItem::Handle() {
    if (auto owned = weak_from_this().lock()) return owned;
    // A definition held outside a shared handle lives at least as long as the call using it.
    return std::shared_ptr<InvItem>(this, [](InvItem*) {});
}

// Any icon id from 0 up picks Use(int). The default of -1 picks Use(bool), with true asking for
// selection if the use goes unhandled; a plain 1 there would mean icon 1.
void InvItem::RunUseInteraction(int iconID) {
    auto stack = std::make_shared<InvInstance>(Handle(), 1);
    if (iconID > -1)
        stack->Use(iconID);
    else
        stack->Use(true);
}

void InvItem::RunExamineInteraction() {
    InvInstance(Handle(), 1).Examine();
}

void InvItem::CombineWithSelf() {
    InvInstance stack(Handle(), 1);
    // The same stack stands on both sides, which Combine is told to accept by the second argument;
    // its default is false.
    stack.Combine(&stack, true);
}

void InvItem::CombineWithItem(int otherItemID) {
    const auto inventoryManager = KickStarter::inventoryManager();
    // An unknown id or an absent manager passes on a null item.
    CombineWithItem(inventoryManager ? inventoryManager->GetItem(otherItemID) : nullptr);
}

void InvItem::CombineWithItem(InvItem* otherItem) {
    InvInstance stack(Handle(), 1);
    // A null item does not end the call: Combine still runs, with a stack made from no definition.
    InvInstance other(otherItem != nullptr ? otherItem->Handle() : nullptr, 1);
    stack.Combine(&other);
}

void InvItem::Select() {
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory())
        inventory->SelectItem(std::make_shared<InvInstance>(Handle(), 1), SelectItemMode::Use);
}

void InvItem::ShowInteractionMenu(Menu* menu, bool includeInventoryItems) {
    if (menu == nullptr) return;
    // The menu keeps the stack it was opened for.
    menu->MatchInteractions(std::make_shared<InvInstance>(Handle(), 1), includeInventoryItems);
    menu->TurnOn();
}

void InvItem::ShowInteractionMenus() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->EnableInteractionMenus(this);
}

// Index 2 reads vars[1]. The index > 0 test rejects negative values, and an index past the last
// property gives an empty text here and -1 in GetTranslationID. The three translation methods must
// keep the same numbering.
std::string InvItem::GetTranslatableString(int index) const {
    if (index == 0) return altLabel.empty() ? label : altLabel;
    const std::size_t property = static_cast<std::size_t>(index - 1);
    return index > 0 && property < vars.size() ? vars[property].textVal : "";
}

int InvItem::GetTranslationID(int index) const {
    if (index == 0) return lineID;
    const std::size_t property = static_cast<std::size_t>(index - 1);
    return index > 0 && property < vars.size() ? vars[property].textValLineID : -1;
}

Kel_TextType InvItem::GetTranslationType(int index) const {
    return index == 0 ? Kel_TextType::InventoryItem : Kel_TextType::InventoryItemProperty;
}

} // namespace Kel
