/*
 * Converts an index as shown in a scrolled list into one for the whole list by adding the list's
 * offset: index 2 with an offset of 5 gives 7. When the list is unnamed or can't be found, the
 * index is used unchanged. Only a profiles list with a fixed option yields no result.
 */
#include "actions/SlotLookup.h"

#include "actionlists/Action.h"
#include "gamedata/GlobalVariables.h"
#include "menus/MenuSavesList.h"
#include "menus/PlayerMenus.h"

namespace Kel::SlotLookup {

std::optional<ProfileSlot> FindProfileSlot(const Action& action, const std::string& menuName,
                                           const std::string& elementName, int index,
                                           const std::string& fixedListWarning) {
    if (menuName.empty() || elementName.empty()) {
        action.LogWarning("No ProfilesList element referenced when trying to delete profile slot " +
                          std::to_string(index));
        return ProfileSlot{index, true};
    }
    // The cast gives null both for a missing element and for one of another type, so both cases
    // share one warning.
    auto* list = dynamic_cast<MenuProfilesList*>(PlayerMenus::GetElementWithName(menuName, elementName));
    if (list == nullptr) {
        action.LogWarning("Cannot find ProfilesList element '" + elementName + "' in Menu '" + menuName +
                          "'.");
        return ProfileSlot{index, true};
    }
    if (list->fixedOption) {
        action.LogWarning(fixedListWarning);
        return std::nullopt;
    }
    // The list's showActive travels with the index, since the same position means another profile
    // when the active one is left out; the fallbacks above assume it is included.
    return ProfileSlot{list->GetOffset() + index, list->showActive};
}

int FindSaveSlot(const Action& action, const std::string& menuName, const std::string& elementName, int index,
                 bool warnWhenUnnamed) {
    if (menuName.empty() || elementName.empty()) {
        // Callers that allow an unnamed list pass false and get the index back quietly.
        if (warnWhenUnnamed)
            action.LogWarning("No SavesList element referenced when trying to find save slot " +
                              std::to_string(index));
        return index;
    }
    auto* list = dynamic_cast<MenuSavesList*>(PlayerMenus::GetElementWithName(menuName, elementName));
    if (list == nullptr) {
        action.LogWarning("Cannot find SavesList element '" + elementName + "' in Menu '" + menuName + "'.");
        return index;
    }
    return list->GetOffset() + index;
}

GVar* Variable(int id) {
    // The false argument turns synchronising off.
    return GlobalVariables::GetVariable(id, false);
}

} // namespace Kel::SlotLookup
