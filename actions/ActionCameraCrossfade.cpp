/*
 * Fades the view into another game camera over a set time. AssignValues settles which camera that
 * is, and Run and Skip both act on that stored choice. Run starts the fade on one call and ends on
 * the next, with the wait between them given by its return value rather than by polling.
 */
#include "actions/ActionCameraCrossfade.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "cameras/GameCameraAnimated.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/KickStarter.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCameraCrossfade, "ActionCameraCrossfade")

void ActionCameraCrossfade::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "linkedCamera", linkedCamera);
    visitor.Field("transitionTime", transitionTime);
    visitor.Field("transitionTimeParameterID", transitionTimeParameterID);
    visitor.Field("returnToLast", returnToLast);
    Ostra::CurveField(visitor, "fadeCurve", fadeCurve);
}

void ActionCameraCrossfade::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeLinkedCamera = AssignFile<_Camera>(parameters, parameterID, constantID, linkedCamera.Get(), true);
    transitionTime = ActionLookup::Float(*this, parameters, transitionTimeParameterID, transitionTime);
    // Comes after the linked camera is resolved so that it can replace it. Without a main camera
    // the linked one stays.
    if (returnToLast)
        if (MainCamera* mainCamera = KickStarter::mainCamera())
            runtimeLinkedCamera = mainCamera->GetLastGameplayCamera();
}

float ActionCameraCrossfade::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    MainCamera* mainCamera = KickStarter::mainCamera();
    _Camera* camera = runtimeLinkedCamera.Get();
    // A camera that is already attached needs no fade, so neither its clip nor its position is
    // touched.
    if (mainCamera == nullptr || camera == nullptr || camera == mainCamera->attachedCamera()) return 0.0f;
    if (auto* animated = dynamic_cast<GameCameraAnimated*>(camera)) animated->PlayClip();
    camera->MoveCameraInstant();
    mainCamera->Crossfade(transitionTime, camera, &fadeCurve);
    // With a time of 1.5 and willWait set this gives 1.5, and the next call finishes; without
    // willWait it gives 0.
    return transitionTime > 0.0f && willWait ? transitionTime : 0.0f;
}

void ActionCameraCrossfade::Skip() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    _Camera* camera = runtimeLinkedCamera.Get();
    if (mainCamera == nullptr || camera == nullptr || camera == mainCamera->attachedCamera()) return;
    if (auto* animated = dynamic_cast<GameCameraAnimated*>(camera)) animated->PlayClip();
    camera->MoveCameraInstant();
    // Zero time and no curve make this a plain switch to the camera the fade would have led to.
    mainCamera->SetGameCamera(camera, 0.0f, MoveMethod::Linear, nullptr, false, true);
}

std::shared_ptr<ActionCameraCrossfade>
ActionCameraCrossfade::CreateNew(_Camera* newCamera, float transitionTime, bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionCameraCrossfade>();
    action->linkedCamera = newCamera;
    action->transitionTime = transitionTime;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
