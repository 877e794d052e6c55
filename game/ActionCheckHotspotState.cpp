/*
 * Answers whether the referenced hotspot is on, asking the hotspot itself at each check and
 * keeping no copy of the answer.
 */
#include "game/ActionCheckHotspotState.h"

#include "actionlists/ActionFields.h"
#include "interaction/Hotspot.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckHotspotState, "ActionCheckHotspotState")

ActionCheckHotspotState::ActionCheckHotspotState() {
    category = ActionCategory::Hotspot;
    title = "Check Hotspot Enabled";
    description = "Check if Hotspot is Enabled";
    isDisplayed = true;
}

void ActionCheckHotspotState::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Object(visitor, "hotspot", hotspot);
}

bool ActionCheckHotspotState::CheckCondition() {
    const Hotspot* target = hotspot.Get();
    if (target == nullptr) {
        LogWarning("No hotspot is set to check.");
        // An unset hotspot gives the same result as one that is off; only the warning tells them
        // apart.
        return false;
    }
    return target->IsOn();
}

} // namespace Kel
