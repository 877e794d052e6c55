/*
 * Tests whether the chosen game camera is the one attached to the main camera at the moment of the
 * call.
 */
#include "actions/ActionCameraCheck.h"

#include "actionlists/ActionFields.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/KickStarter.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionCameraCheck, "ActionCameraCheck")

ActionCameraCheck::ActionCameraCheck() {
    category = ActionCategory::Camera;
    title = "Check active";
    description = "Checks if a given Camera is currently active.";
}

void ActionCameraCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Object(visitor, "cameraToCheck", cameraToCheck);
}

bool ActionCameraCheck::CheckCondition() {
    const MainCamera* mainCamera = KickStarter::mainCamera();
    // Without the null test on cameraToCheck, an unset camera would match a main camera that has
    // nothing attached.
    return mainCamera != nullptr && cameraToCheck.Get() != nullptr &&
           mainCamera->attachedCamera() == cameraToCheck.Get();
}

} // namespace Kel
