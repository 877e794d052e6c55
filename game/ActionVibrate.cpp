/*
 * Vibrates the device if the global boolean numbered vibrateVarID is true at the moment Run is
 * called. Otherwise Run leaves early, with neither vibration nor log line, and the result is 0 in
 * both cases.
 */
#include "game/ActionVibrate.h"

#include "actionlists/ActionFields.h"
#include "game/GameValues.h"
#include "platform/Application.h"
#include "platform/Debug.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVibrate, "ActionVibrate")

ActionVibrate::ActionVibrate() {
    category = ActionCategory::Custom;
    title = "Vibrate";
    description = "Make device vibrate if vibrate variable is true";
    isDisplayed = true;
}

void ActionVibrate::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("vibrateVarID", vibrateVarID);
}

float ActionVibrate::Run() {
    if (!GameValues::GetBoolean(vibrateVarID)) return 0.0f;
    Ostra::Application::Vibrate();
    Ostra::Debug::Log("Device is vibrating brrrrrrr");
    return 0.0f;
}

} // namespace Kel
