/*
 * Carries out requests to create, rename, delete or switch save profiles by calling Options and
 * SaveSystem. Run first makes sure profiles are enabled, then reads a label if the request needs
 * one, and handles creation before it looks at which existing profile is meant. That profile is
 * the active one, one with a given ID, or one found through a slot of a menu's list element. A
 * missing variable stops the run before any profile is touched. The factories fill the fields that
 * steer these choices.
 */
#include "actions/ActionManageProfiles.h"

#include "actionlists/ActionFields.h"
#include "actions/SlotLookup.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/GVar.h"
#include "persistence/Options.h"
#include "persistence/SaveSystem.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionManageProfiles, "ActionManageProfiles")

namespace {

// Supplies the operation's name for warning texts. The return after the switch is reached only by
// a value that matches none of the four names.
std::string ProfileTypeName(ManageProfileType type) {
    switch (type) {
    case ManageProfileType::CreateProfile:
        return "CreateProfile";
    case ManageProfileType::DeleteProfile:
        return "DeleteProfile";
    case ManageProfileType::RenameProfile:
        return "RenameProfile";
    case ManageProfileType::SwitchActiveProfile:
        return "SwitchActiveProfile";
    }
    return "";
}

} // namespace

void ActionManageProfiles::VisitFields(Ostra::FieldVisitor& visitor) {
    // The base class visits its own fields first. Below, the visitor receives the quoted keys, so
    // a member can be renamed in code as long as its key stays the same.
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "manageProfileType", manageProfileType);
    ActionFields::Enum(visitor, "deleteProfileType", deleteProfileType);
    visitor.Field("profileIndex", profileIndex);
    visitor.Field("profileIndexParameterID", profileIndexParameterID);
    visitor.Field("varID", varID);
    visitor.Field("slotVarID", slotVarID);
    visitor.Field("useCustomLabel", useCustomLabel);
    ActionFields::Text(visitor, "menuName", menuName);
    ActionFields::Text(visitor, "elementName", elementName);
}

float ActionManageProfiles::Run() {
    const auto settings = KickStarter::settingsManager();
    // Missing settings are treated the same as profiles being switched off.
    if (!settings || !settings->useProfiles) {
        LogWarning("Save game profiles are not enabled - please set in Settings Manager to use this Action.");
        return 0.0f;
    }
    // Built up front because two look-ups can fail with it: the label's variable and the slot's
    // variable. A rename gives "Could not RenameProfile - no variable found."
    const std::string noVariable =
        "Could not " + ProfileTypeName(manageProfileType) + " - no variable found.";
    std::string label;
    // A rename needs a label in every case, a creation only when useCustomLabel is set. Deleting
    // and switching skip this block, so an unset varID cannot stop them.
    if (manageProfileType == ManageProfileType::RenameProfile ||
        (manageProfileType == ManageProfileType::CreateProfile && useCustomLabel)) {
        const GVar* variable = SlotLookup::Variable(varID);
        if (variable == nullptr) {
            LogWarning(noVariable);
            return 0.0f;
        }
        label = variable->TextValue();
    }

    // Creation leaves here because it has no existing profile to select; deleteProfileType is
    // ignored for it. Without a custom label the string passed on is still empty.
    if (manageProfileType == ManageProfileType::CreateProfile) {
        Options::CreateProfile(label);
        return 0.0f;
    }
    // Only the delete branches need this object, so it is tested there and not here. Renaming and
    // switching go through Options and work without it.
    SaveSystem* saves = KickStarter::saveSystem();
    switch (deleteProfileType) {
    // Switching has no branch here, since the profile chosen is already the active one.
    case DeleteProfileType::ActiveProfile:
        if (manageProfileType == ManageProfileType::DeleteProfile && saves != nullptr)
            saves->DeleteProfile(-2, true);
        else if (manageProfileType == ManageProfileType::RenameProfile)
            Options::RenameProfile(label, -2, true);
        break;
    case DeleteProfileType::SetProfileID: {
        // A negative ID is raised to 0, so -3 selects profile ID 0.
        const int id = std::max(0, profileIndex);
        // Creation has already returned, so once switch and rename are ruled out the last branch
        // is a delete.
        if (manageProfileType == ManageProfileType::SwitchActiveProfile)
            Options::SwitchProfileID(id);
        else if (manageProfileType == ManageProfileType::RenameProfile)
            Options::RenameProfileID(label, id);
        else if (saves != nullptr)
            saves->DeleteProfileID(id);
        break;
    }
    case DeleteProfileType::SetSlotIndex:
    case DeleteProfileType::SlotIndexFromVariable: {
        int index = std::max(0, profileIndex);
        // The two slot selections differ only in where the index comes from; a variable's number
        // replaces profileIndex entirely.
        if (deleteProfileType == DeleteProfileType::SlotIndexFromVariable) {
            // This is a different variable from the label's. A rename by slot variable reads varID
            // for the new name and slotVarID for the slot.
            const GVar* variable = SlotLookup::Variable(slotVarID);
            if (variable == nullptr) {
                LogWarning(noVariable);
                return 0.0f;
            }
            index = variable->IntegerValue();
        }
        // The look-up turns a position in the named list element into an index and an
        // includeActive flag. The two belong together, so the calls below must pass both from the
        // same result.
        const auto slot =
            SlotLookup::FindProfileSlot(*this, menuName, elementName, index,
                                        "Cannot refer to ProfilesLst " + elementName + " in Menu " +
                                            menuName + ", as it lists a fixed profile ID only!");
        // Without a slot there is no profile to act on, so nothing is renamed, deleted or
        // switched.
        if (!slot) return 0.0f;
        if (manageProfileType == ManageProfileType::SwitchActiveProfile)
            Options::SwitchProfile(slot->index, slot->includeActive);
        else if (manageProfileType == ManageProfileType::RenameProfile)
            Options::RenameProfile(label, slot->index, slot->includeActive);
        else if (saves != nullptr)
            saves->DeleteProfile(slot->index, slot->includeActive);
        break;
    }
    }
    return 0.0f;
}

// Shared by the delete, rename and switch factories. The number goes into both profileIndex and
// slotVarID because the selection decides which one Run reads: 7 means profile ID 7 with
// SetProfileID, but variable 7 with SlotIndexFromVariable.
std::shared_ptr<ActionManageProfiles>
ActionManageProfiles::CreateNew(ManageProfileType type, DeleteProfileType selection,
                                const std::string& menuName, const std::string& elementName, int indexOrID) {
    auto action = Action::CreateNew<ActionManageProfiles>();
    action->manageProfileType = type;
    action->deleteProfileType = selection;
    action->menuName = menuName;
    action->elementName = elementName;
    action->profileIndex = indexOrID;
    action->slotVarID = indexOrID;
    return action;
}

// The operation is left at its default, CreateProfile. An ID of 0 counts as a real variable, while
// -1 turns the custom label off.
std::shared_ptr<ActionManageProfiles>
ActionManageProfiles::CreateNew_CreateProfile(int labelGlobalStringVariableID) {
    auto action = Action::CreateNew<ActionManageProfiles>();
    action->useCustomLabel = labelGlobalStringVariableID >= 0;
    action->varID = labelGlobalStringVariableID;
    return action;
}

std::shared_ptr<ActionManageProfiles>
ActionManageProfiles::CreateNew_DeleteProfile(DeleteProfileType deleteProfileType,
                                              const std::string& menuName, const std::string& elementName,
                                              int indexOrID) {
    return CreateNew(ManageProfileType::DeleteProfile, deleteProfileType, menuName, elementName, indexOrID);
}

std::shared_ptr<ActionManageProfiles> ActionManageProfiles::CreateNew_RenameProfile(
    int labelGlobalStringVariableID, DeleteProfileType renameProfileType, const std::string& menuName,
    const std::string& elementName, int indexOrID) {
    auto action =
        CreateNew(ManageProfileType::RenameProfile, renameProfileType, menuName, elementName, indexOrID);
    // No useCustomLabel is needed, because Run reads varID for each rename.
    action->varID = labelGlobalStringVariableID;
    return action;
}

std::shared_ptr<ActionManageProfiles>
ActionManageProfiles::CreateNew_SwitchActiveProfile(DeleteProfileType selectProfileType,
                                                    const std::string& menuName,
                                                    const std::string& elementName, int indexOrID) {
    return CreateNew(ManageProfileType::SwitchActiveProfile, selectProfileType, menuName, elementName,
                     indexOrID);
}

} // namespace Kel
