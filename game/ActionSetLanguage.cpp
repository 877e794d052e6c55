/*
 * Changes the language through Options::SetLanguage, but only to a number that GameValues accepts
 * as a game language. Any other number is logged together with the language in force and changes
 * nothing; Run returns 0 either way.
 */
#include "game/ActionSetLanguage.h"

#include "actionlists/ActionFields.h"
#include "game/GameValues.h"
#include "persistence/Options.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSetLanguage, "ActionSetLanguage")

ActionSetLanguage::ActionSetLanguage() {
    category = ActionCategory::Custom;
    title = "Set Language";
    description = "1=en, 2=it, 3=fr, 4=es, 5=ru";
    isDisplayed = true;
}

void ActionSetLanguage::VisitFields(Ostra::FieldVisitor& visitor) {
    // The base class visits its own fields first, then this class adds its number.
    Action::VisitFields(visitor);
    visitor.Field("newLangState", newLangState);
}

float ActionSetLanguage::Run() {
    if (!GameValues::IsGameLanguage(newLangState)) {
        LogWarning("The game has no language " + std::to_string(newLangState) + "; the language stays " +
                   std::to_string(GameValues::CurrentLanguage()) + ".");
        return 0.0f;
    }
    Options::SetLanguage(newLangState);
    return 0.0f;
}

} // namespace Kel
