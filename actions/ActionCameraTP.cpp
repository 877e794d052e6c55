/*
 * Sends one command to a third-person camera: set or clear its look-at override, turn it to given
 * angles, or line it up with the main view. AssignValues resolves the camera, the override object,
 * the time and the angles, and Run carries out the chosen method on them. Only a turn that takes
 * time can hold the step, in which case later calls poll the camera until it stops moving by
 * itself.
 */
#include "actions/ActionCameraTP.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "cameras/GameCameraThirdPerson.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCameraTP, "ActionCameraTP")

void ActionCameraTP::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("newPitchAngle", newPitchAngle);
    visitor.Field("newSpinAngle", newSpinAngle);
    visitor.Field("newRotationParameterID", newRotationParameterID);
    ActionFields::Object(visitor, "thirdPersonCamera", thirdPersonCamera);
    visitor.Field("thirdPersonCameraConstantID", thirdPersonCameraConstantID);
    visitor.Field("thirdPersonCameraParameterID", thirdPersonCameraParameterID);
    ActionFields::Enum(visitor, "method", method);
    ActionFields::Object(visitor, "lookAtOverride", lookAtOverride);
    visitor.Field("lookAtOverrideConstantID", lookAtOverrideConstantID);
    visitor.Field("lookAtOverrideParameterID", lookAtOverrideParameterID);
    visitor.Field("transitionTime", transitionTime);
    visitor.Field("transitionTimeParameterID", transitionTimeParameterID);
    visitor.Field("isRelativeToTarget", isRelativeToTarget);
}

void ActionCameraTP::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeCamera = AssignFile<GameCameraThirdPerson>(
        parameters, thirdPersonCameraParameterID, thirdPersonCameraConstantID, thirdPersonCamera.Get(), true);
    runtimeLookAtOverride =
        AssignFile(parameters, lookAtOverrideParameterID, lookAtOverrideConstantID, lookAtOverride.Get());
    transitionTime = ActionLookup::Float(*this, parameters, transitionTimeParameterID, transitionTime);
    // Spin goes into x and pitch into y, so a spin of 90 and a pitch of 20 make (90, 20, 0). A
    // vector parameter must use the same order.
    newRotation =
        AssignVector3(parameters, newRotationParameterID, Ostra::Vector3(newSpinAngle, newPitchAngle, 0.0f));
}

float ActionCameraTP::Run() {
    GameCameraThirdPerson* camera = runtimeCamera.Get();
    if (camera == nullptr) return 0.0f;
    // Tested before the switch so that a poll does not issue the command a second time.
    if (isRunning) {
        if (camera->IsAutoMoving()) return defaultPauseTime;
        isRunning = false;
        return 0.0f;
    }
    switch (method) {
    case NewTPCamMethod::SetLookAtOverride:
        camera->SetLookAtOverride(runtimeLookAtOverride.Get(), transitionTime);
        break;
    case NewTPCamMethod::ClearLookAtOverride:
        camera->ClearLookAtOverride(transitionTime);
        break;
    case NewTPCamMethod::MoveToRotation:
        camera->BeginAutoMove(transitionTime, Ostra::Vector2(newRotation.x, newRotation.y),
                              isRelativeToTarget);
        // The turn has begun either way; this only decides whether to wait for it. With a time of
        // 0 or without willWait the step ends at once.
        if (transitionTime > 0.0f && willWait) {
            isRunning = true;
            return defaultPauseTime;
        }
        break;
    case NewTPCamMethod::SnapToMainCamera:
        // Reads the platform's main camera directly, and leaves the third-person camera as it is
        // when there is none.
        if (const Ostra::Camera* main = Ostra::Camera::main())
            camera->SnapToDirection(main->transform().forward(), main->transform().right());
        break;
    }
    return 0.0f;
}

} // namespace Kel
