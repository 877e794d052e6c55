/*
 * Shakes the main camera with a strength scaled to the kind of camera attached to it, and shakes
 * the background image too when that camera is 2.5D. AssignValues settles strength and duration,
 * Run sends them through DoShake, and Skip uses the same route with zeros. Run starts the shake on
 * one call and ends on the next.
 */
#include "actions/ActionCameraShake.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "cameras/BackgroundImage.h"
#include "cameras/GameCamera2D.h"
#include "core/KickStarter.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCameraShake, "ActionCameraShake")

std::string ActionCameraShake::Description() const {
    return "Causes the camera to shake, giving an earthquake screen effect. The method of shaking, i.e. "
           "moving or "
           "rotating, depends on the type of camera the Main Camera is linked to.";
}

void ActionCameraShake::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("shakeIntensity", shakeIntensity);
    visitor.Field("shakeIntensityParameterID", shakeIntensityParameterID);
    visitor.Field("duration", duration);
    visitor.Field("durationParameterID", durationParameterID);
    ActionFields::Enum(visitor, "cameraShakeEffect", cameraShakeEffect);
    Ostra::CurveField(visitor, "intensityCurve", intensityCurve);
}

void ActionCameraShake::AssignValues(std::vector<ActionParameter>* parameters) {
    shakeIntensity = AssignInteger(parameters, shakeIntensityParameterID, shakeIntensity);
    // A negative duration becomes 0, so Run does not return a negative wait.
    duration = std::max(ActionLookup::Float(*this, parameters, durationParameterID, duration), 0.0f);
}

void ActionCameraShake::DoShake(float intensity, float shakeDuration) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    // Run has already tested this, but Skip calls straight in.
    if (mainCamera == nullptr) return;
    _Camera* attached = mainCamera->attachedCamera();
    // A 2D camera moves in screen units, about twice as far per unit of intensity.
    const float divisor = dynamic_cast<GameCamera2D*>(attached) != nullptr ? 33.0f : 67.0f;
    // An intensity of 10 gives about 0.30 for a 2D camera and about 0.15 for others, including
    // when nothing is attached, as the cast then yields null.
    mainCamera->Shake(intensity / divisor, shakeDuration, cameraShakeEffect, &intensityCurve);
    if (auto* camera25D = dynamic_cast<GameCamera25D*>(attached))
        if (BackgroundImage* background = camera25D->backgroundImage.Get())
            background->Shake(intensity / 0.67f, shakeDuration, &intensityCurve);
}

float ActionCameraShake::Run() {
    if (KickStarter::mainCamera() == nullptr) return 0.0f;
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    DoShake(static_cast<float>(shakeIntensity), duration);
    // The whole duration is handed back as one wait, so 2 with willWait set means a single pause
    // of 2 before the closing call.
    return willWait ? duration : 0.0f;
}

void ActionCameraShake::Skip() {
    DoShake(0.0f, 0.0f);
}

std::shared_ptr<ActionCameraShake> ActionCameraShake::CreateNew(int intensity, float duration,
                                                                bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionCameraShake>();
    action->shakeIntensity = intensity;
    action->duration = duration;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
