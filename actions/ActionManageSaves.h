#pragma once

#include "actionlists/Action.h"

namespace Kel {

enum class ManageSaveType { DeleteSave = 0, RenameSave = 1 };
enum class SelectSaveType { Autosave = 0, SetSlotIndex = 1, SlotIndexFromVariable = 2, SetSaveID = 3 };

// Renames and deletes save files.
class ActionManageSaves : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionManageSaves"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionManageSaves>(*this); }
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string Title() const override { return "Manage saves"; }
    std::string Description() const override { return "Renames and deletes save game files."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    static std::shared_ptr<ActionManageSaves>
    CreateNew_DeleteSave(const std::string& menuName, const std::string& savesListElementName, int slotIndex);
    static std::shared_ptr<ActionManageSaves> CreateNew_RenameSave(const std::string& menuName,
                                                                   const std::string& savesListElementName,
                                                                   int labelGlobalStringVariableID,
                                                                   int slotIndex);

    ManageSaveType manageSaveType = ManageSaveType::DeleteSave;
    SelectSaveType selectSaveType = SelectSaveType::SetSlotIndex;
    int saveIndex = 0;
    int saveIndexParameterID = -1;
    int varID = 0;
    int slotVarID = 0;
    std::string menuName;
    std::string elementName;
};

} // namespace Kel
