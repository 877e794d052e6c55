/*
 * Turns the way a save was chosen into one number. ChosenSlot first replaces the index with a
 * variable's value if asked to, then has SlotLookup convert it to a place in the full list.
 * Callers must handle an empty result, which means the variable was missing.
 */
#include "actions/SaveSlotAction.h"

#include "actionlists/ActionFields.h"
#include "actions/SlotLookup.h"
#include "gamedata/GVar.h"

namespace Kel {

void SaveSlotAction::VisitSlotFields(Ostra::FieldVisitor& visitor) {
    ActionFields::Enum(visitor, "selectSaveType", selectSaveType);
    visitor.Field("saveIndex", saveIndex);
    visitor.Field("saveIndexParameterID", saveIndexParameterID);
    visitor.Field("varID", varID);
    visitor.Field("slotVarID", slotVarID);
    ActionFields::Text(visitor, "menuName", menuName);
    ActionFields::Text(visitor, "elementName", elementName);
}

std::optional<int> SaveSlotAction::ChosenSlot(int index, const std::string& missingVariableWarning,
                                              bool warnWhenUnnamed) const {
    if (selectSaveType == SelectSaveType::SlotIndexFromVariable) {
        const GVar* variable = SlotLookup::Variable(slotVarID);
        if (variable == nullptr) {
            LogWarning(missingVariableWarning);
            return std::nullopt;
        }
        index = variable->IntegerValue();
    }
    // Autosave and SetSaveID skip the conversion, so their index is returned as given; a save ID
    // is no position in a list.
    if (selectSaveType == SelectSaveType::SetSlotIndex ||
        selectSaveType == SelectSaveType::SlotIndexFromVariable)
        index = SlotLookup::FindSaveSlot(*this, menuName, elementName, index, warnWhenUnnamed);
    return index;
}

// Leaves selectSaveType alone, so a new action keeps its default, SetSlotIndex.
void SaveSlotAction::NameSlot(const std::string& listMenuName, const std::string& savesListElementName,
                              int slotIndex) {
    menuName = listMenuName;
    elementName = savesListElementName;
    saveIndex = slotIndex;
}

} // namespace Kel
