#include "gamedata/MatchingInvInteractionData.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/RuntimeInventory.h"

namespace Kel {

MatchingInvInteractionData::MatchingInvInteractionData(const InvInstance& invInstance) {
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot &&
        !settings->cycleInventoryCursors)
        return;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) return;
    const std::vector<InvCombineInteraction>& interactions = invInstance.CombineInteractions();
    for (std::size_t i = 0; i < interactions.size(); ++i) {
        const auto carried = inventory->GetInstance(interactions[i].combineID);
        if (!InvInstance::IsValid(carried)) continue;
        invInstances.push_back(carried);
        invInteractionIndices.push_back(static_cast<int>(i));
        selectItemModes.push_back(SelectItemMode::Use);
    }
}

int MatchingInvInteractionData::GetInvInteractionIndex(int index) const {
    if (index < 0 || index >= NumMatchingInteractions()) return -1;
    return invInteractionIndices[static_cast<std::size_t>(index)];
}

void MatchingInvInteractionData::SetSelectItemMode(int index) {
    if (index < 0 || index >= NumMatchingInteractions()) return;
    const std::size_t entry = static_cast<std::size_t>(index);
    if (invInstances[entry]) invInstances[entry]->SetSelectItemMode(selectItemModes[entry]);
}

} // namespace Kel
