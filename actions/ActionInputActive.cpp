/*
 * Looks up an active input in the settings by ID and switches it to newState, all in one call; a
 * missing settings manager or unknown ID gives a warning and no change.
 */
#include "actions/ActionInputActive.h"

#include "core/ActiveInput.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInputActive, "ActionInputActive")

void ActionInputActive::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("activeInputID", activeInputID);
    visitor.Field("newState", newState);
}

float ActionInputActive::Run() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) {
        LogWarning("No Active Inputs found! Is the Settings Manager assigned properly?");
        return 0.0f;
    }
    // Iterates by reference so that SetEnabled acts on the entry in the settings and not on a
    // copy. The first match ends the search, so a later duplicate ID is untouched.
    for (ActiveInput& input : settings->activeInputs)
        if (input.ID == activeInputID) {
            input.SetEnabled(newState);
            return 0.0f;
        }
    LogWarning("Couldn't find the Active Input with ID=" + std::to_string(activeInputID));
    return 0.0f;
}

std::shared_ptr<ActionInputActive> ActionInputActive::CreateNew(int activeInputID, ChangeType changeType) {
    auto action = Action::CreateNew<ActionInputActive>();
    action->activeInputID = activeInputID;
    action->newState = changeType == ChangeType::Enable;
    return action;
}

} // namespace Kel
