/*
 * Registers the language check and passes its one number to the field visitor, so that the
 * condition can compare it with the language the game values report.
 */
#include "game/ActionCheckLanguage.h"

#include "actionlists/ActionFields.h"
#include "game/GameValues.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCheckLanguage, "ActionCheckLanguage")

ActionCheckLanguage::ActionCheckLanguage() {
    category = ActionCategory::Custom;
    title = "Check Language";
    description = "Checks which Language is currently set.";
    isDisplayed = true;
}

void ActionCheckLanguage::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    visitor.Field("currentLanguage", currentLanguage);
}

bool ActionCheckLanguage::CheckCondition() {
    // An exact match of numbers: with 1 stored, only language 1 gives true.
    return GameValues::CurrentLanguage() == currentLanguage;
}

} // namespace Kel
