/*
 * Declares the action that manages save profiles, along with the two enums that steer it. One enum
 * picks the operation and the other picks the profile, and Run combines them. Several fields
 * matter only for certain combinations, so a value left in an unused field has no effect. The
 * public factories fill the fields that suit their operation.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

// The explicit numbers keep each value fixed if the names are reordered.
enum class ManageProfileType {
    CreateProfile = 0,
    DeleteProfile = 1,
    RenameProfile = 2,
    SwitchActiveProfile = 3
};
// Which profile a delete, rename or switch concerns.
enum class DeleteProfileType {
    // With a switch this selection leaves things as they are.
    ActiveProfile = 0,
    SetSlotIndex = 1,
    // The slot index is read from the variable slotVarID when the action runs, so it can differ
    // from run to run.
    SlotIndexFromVariable = 2,
    SetProfileID = 3
};

// Creates, renames, deletes and switches save-game profiles.
class ActionManageProfiles : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionManageProfiles"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionManageProfiles>(*this); }
    ActionCategory Category() const override { return ActionCategory::Save; }
    std::string Title() const override { return "Manage profiles"; }
    std::string Description() const override { return "Creates, renames and deletes save game profiles."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    // The default of -1 creates the profile without a custom label.
    static std::shared_ptr<ActionManageProfiles>
    CreateNew_CreateProfile(int labelGlobalStringVariableID = -1);
    static std::shared_ptr<ActionManageProfiles> CreateNew_DeleteProfile(DeleteProfileType deleteProfileType,
                                                                         const std::string& menuName,
                                                                         const std::string& elementName,
                                                                         int indexOrID);
    static std::shared_ptr<ActionManageProfiles>
    CreateNew_RenameProfile(int labelGlobalStringVariableID, DeleteProfileType renameProfileType,
                            const std::string& menuName, const std::string& elementName, int indexOrID);
    static std::shared_ptr<ActionManageProfiles>
    CreateNew_SwitchActiveProfile(DeleteProfileType selectProfileType, const std::string& menuName,
                                  const std::string& elementName, int indexOrID);

    ManageProfileType manageProfileType = ManageProfileType::CreateProfile;
    DeleteProfileType deleteProfileType = DeleteProfileType::ActiveProfile;
    // Holds a slot index or a profile ID, depending on deleteProfileType. Negative values are
    // treated as 0.
    int profileIndex = 0;
    int profileIndexParameterID = -1;
    // Variable whose text becomes the profile's label; read for a rename, or for a creation with
    // useCustomLabel.
    int varID = 0;
    int slotVarID = 0;
    bool useCustomLabel = false;
    // The menu and element names are used only when the profile is chosen by slot.
    std::string menuName;
    std::string elementName;

private:
    static std::shared_ptr<ActionManageProfiles> CreateNew(ManageProfileType type,
                                                           DeleteProfileType selection,
                                                           const std::string& menuName,
                                                           const std::string& elementName, int indexOrID);
};

} // namespace Kel
