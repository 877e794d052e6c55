/*
 * Switches the input method in the shared settings manager to the one chosen in the action. The
 * choice is translated case by case, and the new method stays in force after the run.
 */
#include "game/ActionSetInput.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSetInput, "ActionSetInput")

ActionSetInput::ActionSetInput() {
    category = ActionCategory::Custom;
    title = "Set Input Method";
    description = "Set input method MouseAndKeyboard, TouchScreen, KeyboardOrController";
    isDisplayed = true;
}

void ActionSetInput::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "newInput", newInput);
}

float ActionSetInput::Run() {
    const auto settings = KickStarter::settingsManager();
    // Without a settings manager there is nothing to write to, so the run ends quietly.
    if (!settings) return 0.0f;
    // The framework numbers its methods differently: match them by name.
    switch (newInput) {
    // There is no default case: a number outside these three leaves the present method as it is.
    case whatToDo::MouseAndKeyboard:
        settings->inputMethod = InputMethod::MouseAndKeyboard;
        break;
    case whatToDo::TouchScreen:
        settings->inputMethod = InputMethod::TouchScreen;
        break;
    case whatToDo::KeyboardOrController:
        settings->inputMethod = InputMethod::KeyboardOrController;
        break;
    }
    return 0.0f;
}

} // namespace Kel
