#pragma once

#include "gamedata/CursorIcon.h"
#include "gamedata/InvItem.h"
#include "gamedata/InvVar.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Kel {

class Container;
class ContainerItem;
class InvCollection;
class MatchingInvInteractionData;

enum class SelectItemMode { Use = 0, Give = 1 };

// One stack of one item in one slot. Copies share the property list and the disabled-id sets of
// the stack they were made from, so a change on one shows on the other.
class InvInstance : public std::enable_shared_from_this<InvInstance> {
public:
    // A copy of a valid stack: the same definition and count, no transfer, used and not given.
    InvInstance(const InvInstance& invInstance);
    InvInstance& operator=(const InvInstance&) = delete;
    explicit InvInstance(const ContainerItem& containerItem);
    InvInstance(int itemID, int count);
    InvInstance(const std::string& itemName, int count);
    InvInstance(std::shared_ptr<Kel::InvItem> invItem, int count);
    // The form the slot-list loader uses.
    InvInstance(int itemID, int count, const std::string& propertyData,
                const std::string& disabledInteractionData, const std::string& disabledCombineIndices);
    ~InvInstance();

    // It exists, holds at least one and names a known definition.
    static bool IsValid(const InvInstance* instance);
    static bool IsValid(const std::shared_ptr<InvInstance>& instance) { return IsValid(instance.get()); }

    int Count() const { return count; }
    // Clamped to 0..maxCount for items carried several to a stack, else only raised to 0.
    void SetCount(int value);
    int ItemID() const { return itemID; }
    Kel::InvItem* GetInvItem() const { return invItem.get(); }
    // The part of the stack a transfer or selection takes: the whole stack when none is set.
    int TransferCount() const;
    void SetTransferCount(int value);
    int Capacity() const;
    ItemStackingMode GetItemStackingMode() const;
    int GetInventoryDisplayCount() const;
    bool IsPartialTransform() const;
    bool CanStack() const;
    SelectItemMode GetSelectItemMode() const { return selectItemMode; }
    // Give only when giving items is allowed.
    void SetSelectItemMode(SelectItemMode mode);
    bool CanBeAnimated() const { return canBeAnimated; }
    const CursorIcon* GetCursorIcon() const { return cursorIcon.get(); }
    // The cursor animates its graphic as it draws it.
    CursorIcon* GetCursorIcon() { return cursorIcon.get(); }
    int LastInteractionIndex() const { return lastInteractionIndex; }
    void SetLastInteractionIndex(int value) { lastInteractionIndex = value; }
    const std::vector<InvInteraction>& Interactions() const { return enabledInteractions; }
    const std::vector<InvCombineInteraction>& CombineInteractions() const {
        return enabledCombineInteractions;
    }
    const std::vector<InvVar>& InvVars() const { return *invVars; }
    const std::set<int>& DisabledInteractionIDs() const { return *disabledInteractionIDs; }
    const std::set<int>& DisabledCombineIDs() const { return *disabledCombineIDs; }

    // The owning handle of this stack; none for a stack not held by one.
    std::shared_ptr<InvInstance> Shared();
    void Select(SelectItemMode mode = SelectItemMode::Use);
    void Deselect();
    InvVar* GetProperty(int propertyID);
    InvVar* GetProperty(const std::string& propertyName);

    // Splits off the transfer part and reports it removed from where this stack is.
    std::shared_ptr<InvInstance> CreateTransferInstance();
    // The same split for a caller that needs only the units split off: no stack is made.
    int TransferUnits();
    void Clear();
    // Removes that many, or the whole stack for 0 or less; never more than the stack holds.
    void Clear(int amount);
    InvCollection* GetSource() const;
    Container* GetSourceContainer() const;

    void Examine();
    void Use(bool selectIfUnhandled);
    void Use(int iconID);
    void Combine(InvInstance* combineInstance, bool allowSelfCombining = false);
    void RunDefaultInteraction();
    void AddStack();
    void RemoveStack();

    MatchingInvInteractionData* GetMatchingInvInteractionData(bool rebuild);
    int GetNextInteraction(int i);
    int GetPreviousInteraction(int i);
    int GetFirstStandardIcon() const;
    int GetActiveInvButtonID();
    void RestoreInteraction();

    std::string GetFullLabel(int languageNumber);
    std::string GetLabelPrefix(int languageNumber, int cursorID);
    std::string GetHotspotPrefixLabel(int languageNumber, bool canGive) const;

    void SetInteractionState(int ID, bool state, bool useCursorID);
    void SetCombineInteractionState(int ID, bool state, bool useItemID);

    // The slot record: id:count:properties:disabled uses:disabled combines|.
    static std::string GetSaveData(const InvInstance* invInstance);
    std::string GetPropertySaveData() const;
    std::string GetDisabledInteractionData() const;
    std::string GetDisabledCombineData() const;
    void LoadPropertyData(const std::string& data);
    void LoadDisabledInteractionData(const std::string& data);
    void LoadDisabledCombineData(const std::string& data);

private:
    // Looks the definition up, brings it up to date, and gives the stack its defaults.
    void SetItem(std::shared_ptr<Kel::InvItem> item);
    void CommonTail();
    void GenerateDefaultProperties();
    void GenerateDefaultDisabledInteractionIDs();
    void GenerateDefaultDisabledCombineIDs();
    void UpdateInteractionsRecord();
    void UpdateCombineInteractionsRecord();
    void ComputeCanBeAnimated();
    // The count SetCount would keep.
    int ClampedCount(int value) const;
    // The split's bookkeeping once the units split off are known.
    void EndTransfer(InvCollection* source, int units);
    bool ConversationBlocksUse() const;
    bool IsSelected() const;

    int itemID = -1;
    int count = 0;
    int transferCount = 0;
    std::shared_ptr<Kel::InvItem> invItem;
    std::shared_ptr<std::vector<InvVar>> invVars;
    std::shared_ptr<CursorIcon> cursorIcon;
    std::shared_ptr<MatchingInvInteractionData> matchingInvInteractionData;
    int lastInteractionIndex = 0;
    SelectItemMode selectItemMode = SelectItemMode::Use;
    bool canBeAnimated = false;
    std::shared_ptr<std::set<int>> disabledInteractionIDs;
    std::shared_ptr<std::set<int>> disabledCombineIDs;
    std::vector<InvInteraction> enabledInteractions;
    std::vector<InvCombineInteraction> enabledCombineInteractions;
};

} // namespace Kel
