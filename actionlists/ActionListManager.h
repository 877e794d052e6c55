#pragma once

#include "actionlists/ActiveList.h"
#include "platform/Component.h"
#include <vector>

namespace Kel {

// The registry of running scene action lists.
class ActionListManager : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ActionListManager"; }

    // A running list of type PauseGameplay blocks gameplay.
    bool IsGameplayBlocked(const ActionList* actionListToIgnore = nullptr, bool showSaveDebug = false) const;
    // Blocked, and every blocking list lets pause menus run unfrozen.
    bool IsGameplayBlockedAndUnfrozen() const;
    void DrawStatus() {} // Its lines in the debug window.

    std::vector<ActiveList> activeLists;
};

} // namespace Kel
