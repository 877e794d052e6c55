/*
 * Waits for a random time in two calls of Run. AssignValues first settles the two bounds from
 * parameters or from the stored settings; the first Run then draws a time between them, and the
 * second ends the wait.
 */
#include "game/ActionPauseRandom.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionParameter.h"
#include "platform/Random.h"

#include <algorithm>
#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPauseRandom, "ActionPauseRandom")

ActionPauseRandom::ActionPauseRandom() {
    category = ActionCategory::Engine;
    title = "Wait Random";
    description = "Waits a random time between the values continuing.";
    isDisplayed = true;
}

void ActionPauseRandom::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterIDMin", parameterIDMin);
    visitor.Field("parameterIDMax", parameterIDMax);
    visitor.Field("timeToPauseMin", timeToPauseMin);
    visitor.Field("timeToPauseMax", timeToPauseMax);
}

namespace {
// The float parameter's value, unless it is not finite; the setting then stays.
float Bound(const Action& action, std::vector<ActionParameter>* parameters, int parameterID, float setting) {
    const ActionParameter* parameter = Action::GetParameterWithID(parameters, parameterID);
    if (parameter != nullptr && parameter->parameterType == ParameterType::Float) {
        // Infinity or NaN would give a wait with no usable length, so such a value is refused.
        if (std::isfinite(parameter->floatValue)) return parameter->floatValue;
        action.LogWarning("The wait's parameter " + std::to_string(parameterID) +
                          " is not a finite number; the setting stays.");
    }
    return setting;
}
} // namespace

void ActionPauseRandom::AssignValues(std::vector<ActionParameter>* parameters) {
    // Negative bounds become 0: -2 and 3 give a wait between 0 and 3. The result overwrites the
    // field, so it is the setting that a later call falls back on.
    timeToPauseMin = std::max(0.0f, Bound(*this, parameters, parameterIDMin, timeToPauseMin));
    timeToPauseMax = std::max(0.0f, Bound(*this, parameters, parameterIDMax, timeToPauseMax));
}

float ActionPauseRandom::Run() {
    // The call after the wait clears the flag, so that the next start draws a new time.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    // The ends may come in either order.
    return Ostra::Random::Range(timeToPauseMin, timeToPauseMax);
}

} // namespace Kel
