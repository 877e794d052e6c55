/*
 * Collects the carried item stacks that can be used on another stack or on a hotspot. Both
 * constructors walk the source's interactions in order, ask the runtime inventory for the item
 * each one names, and keep the valid finds. The results go into three parallel vectors that must
 * grow together, because an entry number addresses all of them. If matching is off or there is no
 * inventory, the object stays empty.
 */
#include "gamedata/MatchingInvInteractionData.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/Hotspot.h"

namespace Kel {

namespace {

// Matching is off when cursor cycling leaves items out of the cycle.
RuntimeInventory* InventoryToMatch() {
    const auto settings = KickStarter::settingsManager();
    // All three conditions must hold to turn matching off; without settings, matching goes ahead.
    if (settings &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot &&
        !settings->cycleInventoryCursors)
        return nullptr;
    return KickStarter::runtimeInventory();
}

} // namespace

MatchingInvInteractionData::MatchingInvInteractionData(const InvInstance& invInstance) {
    RuntimeInventory* inventory = InventoryToMatch();
    if (inventory == nullptr) return;
    const std::vector<InvCombineInteraction>& interactions = invInstance.CombineInteractions();
    for (std::size_t i = 0; i < interactions.size(); ++i) {
        const auto carried = inventory->GetInstance(interactions[i].combineID);
        if (!InvInstance::IsValid(carried)) continue;
        invInstances.push_back(carried);
        // Records the position in the source list, not among the matches: if just the third of
        // three interactions has a carried item, entry 0 holds index 2.
        invInteractionIndices.push_back(static_cast<int>(i));
        selectItemModes.push_back(SelectItemMode::Use);
    }
}

MatchingInvInteractionData::MatchingInvInteractionData(const Hotspot& hotspot) {
    RuntimeInventory* inventory = InventoryToMatch();
    if (inventory == nullptr) return;
    for (std::size_t i = 0; i < hotspot.invButtons.size(); ++i) {
        const auto& record = hotspot.invButtons[i];
        // Empty and disabled records are skipped but still counted by i, so stored indices remain
        // valid positions in invButtons.
        if (!record || record->isDisabled) continue;
        const auto carried = inventory->GetInstance(record->invID);
        if (!InvInstance::IsValid(carried)) continue;
        invInstances.push_back(carried);
        invInteractionIndices.push_back(static_cast<int>(i));
        selectItemModes.push_back(record->selectItemMode);
    }
}

int MatchingInvInteractionData::GetInvInteractionIndex(int index) const {
    if (index < 0 || index >= NumMatchingInteractions()) return -1;
    return invInteractionIndices[static_cast<std::size_t>(index)];
}

// Applies the mode recorded for the entry to the carried stack itself, so the change is seen by
// whoever shares that stack. An index outside the list is ignored.
void MatchingInvInteractionData::SetSelectItemMode(int index) {
    if (index < 0 || index >= NumMatchingInteractions()) return;
    const std::size_t entry = static_cast<std::size_t>(index);
    if (invInstances[entry]) invInstances[entry]->SetSelectItemMode(selectItemModes[entry]);
}

} // namespace Kel
