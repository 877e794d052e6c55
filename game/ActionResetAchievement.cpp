/*
 * Registers the achievement action and exposes its ID so that the field can still be visited,
 * though the run in the header returns at once without using it.
 */
#include "game/ActionResetAchievement.h"

#include "actionlists/ActionFields.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionResetAchievement, "ActionResetAchievement")

ActionResetAchievement::ActionResetAchievement() {
    category = ActionCategory::Custom;
    title = "Reset Achievement - for TESTING ONLY";
    description = "Reset Steam Achievement";
    isDisplayed = true;
}

void ActionResetAchievement::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "AchievementID", AchievementID);
}

} // namespace Kel
