/*
 * Answers one yes-or-no question about saves or profiles, picked by saveCheck. AssignValues first
 * settles the number to compare or look up in runtimeIntValue, and CheckCondition then reads that
 * copy and not intValue, so a check made without the first call would use 0 or an older number.
 * The factories at the end fill in just the fields that their own question needs.
 */
#include "actions/ActionSaveCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/SlotLookup.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/SaveSystem.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSaveCheck, "ActionSaveCheck")

void ActionSaveCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    // The base fields come first. runtimeIntValue is left out, because AssignValues works it out
    // again.
    ActionCheck::VisitFields(visitor);
    ActionFields::Enum(visitor, "saveCheck", saveCheck);
    visitor.Field("includeAutoSaves", includeAutoSaves);
    visitor.Field("checkByElementIndex", checkByElementIndex);
    visitor.Field("checkByName", checkByName);
    visitor.Field("intValue", intValue);
    visitor.Field("checkParameterID", checkParameterID);
    ActionFields::Enum(visitor, "intCondition", intCondition);
    ActionFields::Text(visitor, "menuName", menuName);
    ActionFields::Text(visitor, "elementName", elementName);
    visitor.Field("profileVarID", profileVarID);
}

void ActionSaveCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    // The result goes to its own field, so intValue keeps the number it was set to even when a
    // parameter overrides it.
    runtimeIntValue = AssignInteger(parameters, checkParameterID, intValue);
}

bool ActionSaveCheck::CheckCondition() {
    const SaveSystem* saves = KickStarter::saveSystem();
    switch (saveCheck) {
    case SaveCheck::NumberOfSaveGames:
    case SaveCheck::NumberOfProfiles: {
        // Profiles are counted by a static call and need no save system. Without a save system the
        // number of saves counts as 0, so the comparison still takes place.
        const int count = saveCheck == SaveCheck::NumberOfProfiles ? Options::GetNumProfiles()
                          : saves != nullptr                       ? saves->GetNumSaves(includeAutoSaves)
                                                                   : 0;
        return TestIntCondition(intCondition, count, runtimeIntValue);
    }
    case SaveCheck::IsSavingPossible:
        return !PlayerMenus::IsSavingLocked(this, false);
    case SaveCheck::IsSlotEmpty:
        // The number is passed twice and the flag says how to read it: with checkByElementIndex
        // off and the number 3, the call is DoesSaveExist(3, 3, true). The result is negated
        // because the question is whether the slot is empty.
        return !SaveSystem::DoesSaveExist(runtimeIntValue, runtimeIntValue, !checkByElementIndex);
    case SaveCheck::DoesProfileExist: {
        // An ID needs no menu, so menuName and elementName matter only below.
        if (!checkByElementIndex) return Options::DoesProfileIDExist(runtimeIntValue);
        // A negative position is raised to 0 before the lookup, so -2 asks for the first slot.
        const auto slot =
            SlotLookup::FindProfileSlot(*this, menuName, elementName, std::max(0, runtimeIntValue),
                                        "Cannot refer to ProfilesList " + elementName + " in Menu " +
                                            menuName + ", as it lists a fixed profile ID only!");
        // No slot found counts as no profile, and the && keeps an empty result from being
        // dereferenced.
        return slot && Options::DoesProfileExist(slot->index, slot->includeActive);
    }
    case SaveCheck::DoesProfileNameExist: {
        const GVar* variable = SlotLookup::Variable(profileVarID);
        if (variable == nullptr) {
            LogWarning("Could not check for profile name - no variable found.");
            return false;
        }
        // The name is the variable's text at the moment of the check.
        return Options::DoesProfileExist(variable->TextValue());
    }
    }
    // Reached only when saveCheck holds a value outside the enumerators, since each case above
    // returns.
    return false;
}

std::shared_ptr<ActionSaveCheck>
ActionSaveCheck::CreateNew_NumberOfSaveGames(int numSaves, bool includeAutosave, IntCondition condition) {
    auto action = Action::CreateNew<ActionSaveCheck>();
    action->saveCheck = SaveCheck::NumberOfSaveGames;
    action->intValue = numSaves;
    action->includeAutoSaves = includeAutosave;
    action->intCondition = condition;
    return action;
}

std::shared_ptr<ActionSaveCheck> ActionSaveCheck::CreateNew_NumberOfProfiles(int numProfiles,
                                                                             IntCondition condition) {
    auto action = Action::CreateNew<ActionSaveCheck>();
    action->saveCheck = SaveCheck::NumberOfProfiles;
    action->intValue = numProfiles;
    action->intCondition = condition;
    return action;
}

std::shared_ptr<ActionSaveCheck> ActionSaveCheck::CreateNew_IsSlotEmpty(int saveSlotID) {
    auto action = Action::CreateNew<ActionSaveCheck>();
    action->saveCheck = SaveCheck::IsSlotEmpty;
    // The number is later read as a save ID, because checkByElementIndex keeps its default of
    // false.
    action->intValue = saveSlotID;
    return action;
}

std::shared_ptr<ActionSaveCheck> ActionSaveCheck::CreateNew_IsSavingPossible() {
    auto action = Action::CreateNew<ActionSaveCheck>();
    action->saveCheck = SaveCheck::IsSavingPossible;
    return action;
}

std::shared_ptr<ActionSaveCheck> ActionSaveCheck::CreateNew_DoesProfileExist(int profileSlotID) {
    auto action = Action::CreateNew<ActionSaveCheck>();
    action->saveCheck = SaveCheck::DoesProfileExist;
    // Looked up as a profile ID, for the same reason as in CreateNew_IsSlotEmpty.
    action->intValue = profileSlotID;
    return action;
}

std::shared_ptr<ActionSaveCheck> ActionSaveCheck::DoesProfileNameExist(int globalStringVariableIDWithName) {
    auto action = Action::CreateNew<ActionSaveCheck>();
    action->saveCheck = SaveCheck::DoesProfileNameExist;
    action->profileVarID = globalStringVariableIDWithName;
    return action;
}

} // namespace Kel
