/*
 * Sets the camera's orthographic size from the controller's row count after each frame's updates.
 * The controller is looked up by name every time, so a changed numRows takes effect in the same
 * frame.
 */
#include "game/ConnectFourCameraSize.h"

#include "game/ConnectFourGameController.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace ConnectFour {

void CameraSize::Awake() {
    cam = GetComponent<Ostra::Camera>();
    if (cam) cam->SetOrthographic(true);
}

void CameraSize::LateUpdate() {
    Ostra::SceneObject* controllerObject = Ostra::SceneObject::Find("GameController");
    if (!cam || controllerObject == nullptr) return;
    // The size is half the visible height: 6 rows give (6 + 2) * 0.5 = 4, a view 8 units high.
    if (const auto* controller = controllerObject->GetComponent<GameController>())
        cam->SetOrthographicSize(static_cast<float>(controller->numRows + 2) * 0.5f);
}

} // namespace ConnectFour
