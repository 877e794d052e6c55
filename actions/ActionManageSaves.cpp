/*
 * Renames or deletes one save, chosen as the autosave, by save ID or by a slot in a menu's list.
 * Run reads the new label first, deals with the autosave separately, and then asks the base
 * class's ChosenSlot for the number to use. The same number means an ID or a slot depending on
 * selectSaveType, and that decides which SaveSystem call is made.
 */
#include "actions/ActionManageSaves.h"

#include "actionlists/ActionFields.h"
#include "actions/SlotLookup.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "persistence/SaveSystem.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionManageSaves, "ActionManageSaves")

void ActionManageSaves::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "manageSaveType", manageSaveType);
    // The fields that choose the save belong to the base class, which visits them itself.
    VisitSlotFields(visitor);
}

float ActionManageSaves::Run() {
    const bool rename = manageSaveType == ManageSaveType::RenameSave;
    std::string label;
    // Reading the label before choosing a save means that a missing variable ends the run early. A
    // delete never looks at varID.
    if (rename) {
        const GVar* variable = SlotLookup::Variable(varID);
        if (variable == nullptr) {
            LogWarning("Could not RenameSave - no variable found.");
            return 0.0f;
        }
        label = variable->TextValue();
    }
    // The autosave needs no slot look-up and no SaveSystem object: the static call deletes save 0.
    if (selectSaveType == SelectSaveType::Autosave) {
        if (rename)
            LogWarning("The Autosave file cannot be renamed.");
        else
            SaveSystem::DeleteSave(0);
        return 0.0f;
    }
    // A negative saveIndex is raised to 0 before it is passed on, so -5 becomes 0.
    const std::optional<int> slot =
        ChosenSlot(std::max(0, saveIndex), "Could not rename save - no variable found.", true);
    SaveSystem* saves = KickStarter::saveSystem();
    if (!slot || saves == nullptr) return 0.0f;
    const int index = *slot;
    if (rename) {
        // Under SetSaveID the number is a save's ID; otherwise it is a position and needs the
        // slot-based call.
        if (selectSaveType == SelectSaveType::SetSaveID)
            saves->RenameSaveByID(label, index);
        else
            saves->RenameSave(label, index);
    } else if (selectSaveType == SelectSaveType::SetSaveID) {
        SaveSystem::DeleteSave(index);
    } else {
        saves->DeleteSave(index, -1, false);
    }
    return 0.0f;
}

std::shared_ptr<ActionManageSaves>
ActionManageSaves::CreateNew_DeleteSave(const std::string& menuName, const std::string& savesListElementName,
                                        int slotIndex) {
    auto action = Action::CreateNew<ActionManageSaves>();
    action->manageSaveType = ManageSaveType::DeleteSave;
    // A slot of 2 selects that slot, while -1 or any other negative number selects the autosave.
    action->selectSaveType = slotIndex >= 0 ? SelectSaveType::SetSlotIndex : SelectSaveType::Autosave;
    action->NameSlot(menuName, savesListElementName, slotIndex);
    return action;
}

std::shared_ptr<ActionManageSaves>
ActionManageSaves::CreateNew_RenameSave(const std::string& menuName, const std::string& savesListElementName,
                                        int labelGlobalStringVariableID, int slotIndex) {
    auto action = Action::CreateNew<ActionManageSaves>();
    action->manageSaveType = ManageSaveType::RenameSave;
    // There is no autosave choice here, because Run refuses to rename it.
    action->selectSaveType = SelectSaveType::SetSlotIndex;
    action->NameSlot(menuName, savesListElementName, slotIndex);
    action->varID = labelGlobalStringVariableID;
    return action;
}

} // namespace Kel
