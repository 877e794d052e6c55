/*
 * Makes a list wait by returning a time from the first call to Run and 0 from the second, with
 * isRunning telling the two apart. AssignValues settles the time beforehand.
 */
#include "actions/ActionPause.h"

#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPause, "ActionPause")

void ActionPause::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("timeToPause", timeToPause);
}

void ActionPause::AssignValues(std::vector<ActionParameter>* parameters) {
    const float value = AssignFloat(parameters, parameterID, timeToPause);
    // A time that is not a number would wait no time or forever: the wait is refused.
    refused = !std::isfinite(value);
    // The bad value is not stored, so timeToPause keeps what it held before.
    if (refused)
        LogWarning("Cannot wait for a time that is not a number.");
    else
        timeToPause = value;
}

float ActionPause::Run() {
    if (!isRunning) {
        // The second test covers a time set directly, without AssignValues having checked it.
        if (refused || !std::isfinite(timeToPause)) return 0.0f;
        isRunning = true;
        return timeToPause < 0.0f ? defaultPauseTime : timeToPause;
    }
    isRunning = false;
    return 0.0f;
}

std::shared_ptr<ActionPause> ActionPause::CreateNew(float waitTime) {
    auto action = Action::CreateNew<ActionPause>();
    action->timeToPause = waitTime;
    return action;
}

} // namespace Kel
