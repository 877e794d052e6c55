#include "actionlists/ActionListAssetManager.h"

namespace Kel {

void ActionListAssetManager::AddToList(RuntimeActionList* runtimeList, ActionListAsset* asset) {
    std::erase_if(activeLists, [](const Entry& e) { return !e.runtimeList; });
    activeLists.push_back({Ostra::Ref<RuntimeActionList>(runtimeList), asset});
}

int ActionListAssetManager::GetNumInstances(const ActionListAsset* asset) const {
    int count = 0;
    for (const Entry& e : activeLists)
        if (e.runtimeList && e.asset == asset) ++count;
    return count;
}

} // namespace Kel
