/*
 * Fades the main camera out to an overlay or back in. Run and Skip share DoFade and differ in the
 * time they give it: fadeSpeed for a normal run, zero for a skip. AssignValues comes first, as it
 * settles the time and the texture. A waiting Run starts the fade on its first call, then polls
 * the camera until the fade is over.
 */
#include "actions/ActionFade.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "core/KickStarter.h"
#include "platform/Texture.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionFade, "ActionFade")

std::string ActionFade::Description() const {
    return "Fades the camera in or out. The fade speed can be adjusted, as can the overlay texture – this is "
           "black "
           "by default.";
}

void ActionFade::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "fadeType", fadeType);
    visitor.Field("isInstant", isInstant);
    visitor.Field("fadeSpeed", fadeSpeed);
    visitor.Field("fadeSpeedParameterID", fadeSpeedParameterID);
    visitor.Field("setTexture", setTexture);
    ActionFields::Asset(visitor, "tempTexture", tempTexture);
    visitor.Field("tempTextureParameterID", tempTextureParameterID);
    visitor.Field("forceCompleteTransition", forceCompleteTransition);
    ActionFields::Enum(visitor, "cameraFadePauseBehaviour", cameraFadePauseBehaviour);
    Ostra::CurveField(visitor, "fadeCurve", fadeCurve);
}

void ActionFade::AssignValues(std::vector<ActionParameter>* parameters) {
    // The results overwrite the stored fields themselves; there is no separate runtime copy.
    tempTexture = ActionLookup::Asset(parameters, tempTextureParameterID, tempTexture);
    fadeSpeed = ActionLookup::Float(*this, parameters, fadeSpeedParameterID, fadeSpeed);
}

// The camera receives a pointer to this action's own fadeCurve, and a texture only when fading out
// with setTexture on.
void ActionFade::DoFade(float time) {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return;
    mainCamera->StopCrossfade();
    if (isInstant) time = 0.0f;
    if (fadeType == FadeType::fadeIn)
        mainCamera->FadeIn(time, forceCompleteTransition, cameraFadePauseBehaviour, &fadeCurve);
    else
        mainCamera->FadeOut(time, setTexture ? tempTexture : nullptr, forceCompleteTransition,
                            cameraFadePauseBehaviour, &fadeCurve);
}

float ActionFade::Run() {
    if (!isRunning) {
        isRunning = true;
        DoFade(fadeSpeed);
        // With willWait set, a fadeSpeed of 0.5 gives a pause, while 0 or isInstant gives none.
        return willWait && fadeSpeed > 0.0f && !isInstant ? defaultPauseTime : 0.0f;
    }
    // Without a main camera there is nothing to poll, so the wait ends.
    if (const MainCamera* mainCamera = KickStarter::mainCamera();
        mainCamera != nullptr && mainCamera->isFading())
        return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

void ActionFade::Skip() {
    DoFade(0.0f);
}

std::shared_ptr<ActionFade> ActionFade::CreateNew(FadeType fadeType, float transitionTime,
                                                  bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionFade>();
    action->fadeType = fadeType;
    action->fadeSpeed = transitionTime;
    // For -1, isInstant makes DoFade pass 0 in place of the negative time. Zero itself is not
    // marked instant, yet it also passes 0 and causes no pause.
    action->isInstant = transitionTime < 0.0f;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
