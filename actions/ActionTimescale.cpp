/*
 * Passes a fixed time scale or a curve to the player input. AssignValues settles the fixed value
 * and notes in refused when it is not usable. Run sets that value in one call, or hands over the
 * curve and, if it waits, is called again until the input no longer has one.
 */
#include "actions/ActionTimescale.h"

#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTimescale, "ActionTimescale")

void ActionTimescale::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("timeScale", timeScale);
    visitor.Field("parameterID", parameterID);
    visitor.Field("useTimeCurve", useTimeCurve);
    Ostra::CurveField(visitor, "timeCurve", timeCurve);
}

void ActionTimescale::AssignValues(std::vector<ActionParameter>* parameters) {
    const float value = AssignFloat(parameters, parameterID, timeScale);
    // Not a number counts as zero, refused when run; the setting is kept.
    refused = !std::isfinite(value);
    // Negative values become zero, so -2 ends up as 0, which Run then refuses with a warning.
    if (!refused) timeScale = std::max(0.0f, value);
}

float ActionTimescale::Run() {
    PlayerInput* input = KickStarter::playerInput();
    if (!isRunning) {
        isRunning = true;
        if (!useTimeCurve) {
            isRunning = false;
            // Written as not greater than zero so that NaN fails too, since an ordered comparison
            // with NaN is false.
            if (refused || !(timeScale > 0.0f) || !std::isfinite(timeScale)) {
                LogWarning("Cannot set timescale to zero!");
                return 0.0f;
            }
            if (input != nullptr) input->SetTimeScale(timeScale);
            return 0.0f;
        }
        // An empty curve or a missing input ends the action at once with nothing changed.
        if (input != nullptr && timeCurve.length() > 0) {
            input->SetTimeCurve(timeCurve);
            if (willWait) return defaultPauseTime;
        }
        isRunning = false;
        return 0.0f;
    }
    if (input != nullptr && input->HasTimeCurve()) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

std::shared_ptr<ActionTimescale> ActionTimescale::CreateNew(float newTimeScale) {
    auto action = Action::CreateNew<ActionTimescale>();
    action->timeScale = newTimeScale;
    return action;
}

std::shared_ptr<ActionTimescale> ActionTimescale::CreateNew(const Ostra::AnimationCurve& newTimeCurve,
                                                            bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionTimescale>();
    action->useTimeCurve = true;
    action->timeCurve = newTimeCurve;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
