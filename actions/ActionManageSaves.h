/*
 * Declares the action that renames or deletes a save, built on SaveSlotAction, which holds the
 * fields that say which save is meant. This class adds the choice of operation and the two
 * factories.
 */
#pragma once

#include "actions/SaveSlotAction.h"

namespace Kel {

enum class ManageSaveType { DeleteSave = 0, RenameSave = 1 };

// Renames and deletes save files.
class ActionManageSaves : public SaveSlotAction {
public:
    std::string_view TypeName() const override { return "Kel.ActionManageSaves"; }
    // Copies the inherited slot settings along with manageSaveType.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionManageSaves>(*this); }
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string Title() const override { return "Manage saves"; }
    std::string Description() const override { return "Renames and deletes save game files."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    // A negative slotIndex makes an action that deletes the autosave.
    static std::shared_ptr<ActionManageSaves>
    CreateNew_DeleteSave(const std::string& menuName, const std::string& savesListElementName, int slotIndex);
    // The label is given as a variable's ID, so its text is read when the action runs.
    static std::shared_ptr<ActionManageSaves> CreateNew_RenameSave(const std::string& menuName,
                                                                   const std::string& savesListElementName,
                                                                   int labelGlobalStringVariableID,
                                                                   int slotIndex);

    ManageSaveType manageSaveType = ManageSaveType::DeleteSave;
};

} // namespace Kel
