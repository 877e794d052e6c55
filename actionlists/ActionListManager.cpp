#include "actionlists/ActionListManager.h"

#include "actionlists/ActionList.h"

namespace Kel {

bool ActionListManager::IsGameplayBlocked(const ActionList* actionListToIgnore, bool) const {
    for (const ActiveList& active : activeLists) {
        ActionList* list = active.actionList.Get();
        if (list != nullptr && list != actionListToIgnore && active.isRunning &&
            list->actionListType == ActionListType::PauseGameplay)
            return true;
    }
    return false;
}

bool ActionListManager::IsGameplayBlockedAndUnfrozen() const {
    bool blocked = false;
    for (const ActiveList& active : activeLists) {
        ActionList* list = active.actionList.Get();
        if (list == nullptr || !active.isRunning || list->actionListType != ActionListType::PauseGameplay)
            continue;
        if (!list->unfreezePauseMenus) return false;
        blocked = true;
    }
    return blocked;
}

} // namespace Kel
