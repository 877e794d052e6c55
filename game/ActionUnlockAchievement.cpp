/*
 * Sets up the Steam achievement action: its constructor fills in the category, title and
 * description, and VisitFields hands AchievementID to the visitor after the base class's fields.
 */
#include "game/ActionUnlockAchievement.h"

#include "actionlists/ActionFields.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionUnlockAchievement, "ActionUnlockAchievement")

ActionUnlockAchievement::ActionUnlockAchievement() {
    category = ActionCategory::Custom;
    title = "Steam Achievement";
    description = "Unlock Steam Achievement";
    isDisplayed = true;
}

void ActionUnlockAchievement::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "AchievementID", AchievementID);
}

} // namespace Kel
