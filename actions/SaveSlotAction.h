#pragma once

#include "actionlists/Action.h"

#include <optional>
#include <string>

namespace Kel {

enum class SelectSaveType { Autosave = 0, SetSlotIndex = 1, SlotIndexFromVariable = 2, SetSaveID = 3 };

// The save that a save action names (the autosave, a slot of a saves list, given or read from a
// variable, or a save ID) and the variable with its label: shared by the actions that save, load,
// rename and delete saves.
class SaveSlotAction : public Action {
public:
    SelectSaveType selectSaveType = SelectSaveType::SetSlotIndex;
    int saveIndex = 0;
    int saveIndexParameterID = -1;
    int varID = 0;
    int slotVarID = 0;
    std::string menuName;
    std::string elementName;

protected:
    // The fields above, in this order.
    void VisitSlotFields(Ostra::FieldVisitor& visitor);
    // The slot index or save ID from index: for a slot from a variable, the variable's value; for a
    // slot index, its place in the full list of the named saves list. None, with the warning, when
    // the slot variable is missing.
    std::optional<int> ChosenSlot(int index, const std::string& missingVariableWarning,
                                  bool warnWhenUnnamed) const;
    void NameSlot(const std::string& listMenuName, const std::string& savesListElementName, int slotIndex);
};

} // namespace Kel
