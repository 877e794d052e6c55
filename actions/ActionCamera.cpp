/*
 * Switches the main camera to another game camera and, when asked to wait, keeps the step going
 * until the move or the animation is over. AssignValues resolves the linked camera and the time
 * that Run reads, so it has to come first. The first Run picks the target, starts any clip and
 * calls MainCamera; later calls only poll, using the references stored by the first. Skip goes to
 * its target with a transition time of zero.
 */
#include "actions/ActionCamera.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "cameras/GameCamera2D.h"
#include "cameras/GameCameraAnimated.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/KickStarter.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCamera, "ActionCamera")

std::string ActionCamera::Description() const {
    return "Moves the MainCamera to the position, rotation and field of view of a specified GameCamera. Can "
           "be "
           "instantaneous or transition over time.";
}

// The runtime references are left out, since AssignValues and Run fill them in again.
void ActionCamera::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
    ActionFields::Object(visitor, "linkedCamera", linkedCamera);
    visitor.Field("transitionTime", transitionTime);
    visitor.Field("transitionTimeParameterID", transitionTimeParameterID);
    ActionFields::Enum(visitor, "moveMethod", moveMethod);
    visitor.Field("returnToLast", returnToLast);
    visitor.Field("retainPreviousSpeed", retainPreviousSpeed);
    visitor.Field("waitForAnimation", waitForAnimation);
    Ostra::CurveField(visitor, "timeCurve", timeCurve);
}

void ActionCamera::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeLinkedCamera = AssignFile<_Camera>(parameters, parameterID, constantID, linkedCamera.Get(), true);
    // The resolved time overwrites the field that was passed in, so a second call starts from the
    // previous result.
    transitionTime = ActionLookup::Float(*this, parameters, transitionTimeParameterID, transitionTime);
}

_Camera* ActionCamera::Target() const {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return nullptr;
    return returnToLast ? mainCamera->GetLastGameplayCamera() : runtimeLinkedCamera.Get();
}

float ActionCamera::Run() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (!isRunning) {
        isRunning = true;
        _Camera* target = Target();
        // Kept because Target() asks the main camera anew on each call when returnToLast is set,
        // while later polls must compare with the camera chosen here.
        runtimeTarget = target;
        runtimeLinkedCameraAnimated = nullptr;
        // Being on the target already counts as done, so no clip is played and no transition
        // begins.
        if (mainCamera == nullptr || target == nullptr || target == mainCamera->attachedCamera()) {
            isRunning = false;
            return 0.0f;
        }
        auto* animated = dynamic_cast<GameCameraAnimated*>(target);
        if (animated != nullptr) animated->PlayClip();
        // The rule is the linked camera's, which returnToLast may leave aside for the last camera.
        if (auto* linked = dynamic_cast<GameCamera25D*>(runtimeLinkedCamera.Get());
            linked != nullptr && transitionTime > 0.0f) {
            // With a linked 2.5D camera and a time of 2 the switch still happens, but 0 is passed
            // instead of 2 and the step ends at once.
            mainCamera->SetGameCamera(target, 0.0f, MoveMethod::Linear, nullptr, false, true);
            LogWarning("Switching to a 2.5D camera (" + linked->sceneObject().name() +
                       ") must be instantaneous.");
            isRunning = false;
            return 0.0f;
        }
        mainCamera->SetGameCamera(target, transitionTime, moveMethod, &timeCurve, retainPreviousSpeed, true);
        if (!willWait) return 0.0f;
        runtimeLinkedCameraAnimated = animated;
        if (transitionTime <= 0.0f) return animated != nullptr && waitForAnimation ? defaultPauseTime : 0.0f;
        return defaultPauseTime;
    }
    // When an animation is waited for, the transition is not consulted: the step ends once the
    // clip stops. Otherwise it ends when the transition does, or as soon as something else has
    // attached a different camera.
    if (GameCameraAnimated* animated = runtimeLinkedCameraAnimated.Get();
        animated != nullptr && waitForAnimation) {
        if (animated->IsPlaying()) return defaultPauseTime;
    } else if (mainCamera != nullptr && mainCamera->IsInTransition() &&
               mainCamera->attachedCamera() == runtimeTarget.Get()) {
        return defaultPauseTime;
    }
    isRunning = false;
    return 0.0f;
}

void ActionCamera::Skip() {
    MainCamera* mainCamera = KickStarter::mainCamera();
    _Camera* target = Target();
    if (mainCamera == nullptr || target == nullptr) return;
    target->MoveCameraInstant();
    mainCamera->SetGameCamera(target, 0.0f, MoveMethod::Linear, nullptr, false, true);
}

std::shared_ptr<ActionCamera> ActionCamera::CreateNew(_Camera* newCamera, float duration,
                                                      bool waitUntilFinish, MoveMethod moveMethod) {
    auto action = Action::CreateNew<ActionCamera>();
    // Only the linked field is set, so AssignValues must run before Run can find this camera.
    action->linkedCamera = newCamera;
    action->transitionTime = duration;
    action->willWait = waitUntilFinish;
    action->moveMethod = moveMethod;
    return action;
}

} // namespace Kel
