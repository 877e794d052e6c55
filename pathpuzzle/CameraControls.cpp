/*
 * Lets a finger drag an orthographic camera and keeps its view within a rectangular area. Start
 * turns the area and the view size into limits for the camera's centre, and Update applies the
 * drag and then those limits, so Start has to run first.
 */
#include "pathpuzzle/CameraControls.h"

#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Zarnet_Varrows {

namespace {

// Upper limit first, then lower: when the view is wider than the area (lower > upper) the camera
// stays at the lower limit.
float Limit(float value, float lower, float upper) {
    return std::max(lower, std::min(value, upper));
}

} // namespace

void CameraControls::Awake() {
    sceneObject().SetTag("MainCamera");
}

void CameraControls::Start() {
    // A zero defaultPosition means none was set and the camera stays where it is. Its own z is
    // kept in either case.
    if (defaultPosition != Ostra::Vector3::zero()) {
        const float z = transform().position().z;
        transform().SetPosition({defaultPosition.x, defaultPosition.y, z});
    }
    mapX = bounds.size().x;
    mapY = bounds.size().y;
    // Despite their names, sizeX is the minimum corner and sizeY the maximum corner.
    bounds.SetMinMax({sizeX.x, sizeX.y, 0.0f}, {sizeY.x, sizeY.y, 0.0f});
    if (const Ostra::Camera* camera = Ostra::Camera::main())
        vertExtent = camera->orthographicSize();
    else
        Ostra::Debug::LogWarning(
            "CameraControls: there is no main camera to measure; the view counts as a point.", this);
    // The casts avoid integer division: a vertExtent of 5 on a 1080 by 1920 screen gives 2.8125.
    horzExtent =
        vertExtent * static_cast<float>(Ostra::Screen::width()) / static_cast<float>(Ostra::Screen::height());
    const Ostra::Vector3 c = bounds.center;
    // The limits are the area's edges moved inwards by half the view: with mapX 20, centre 0 and
    // horzExtent 3, x may run from -7 to 7.
    minX = horzExtent - (mapX / 2.0f - c.x);
    maxX = c.x + mapX / 2.0f - horzExtent;
    minY = vertExtent - (mapY / 2.0f - c.y);
    maxY = c.y + mapY / 2.0f - vertExtent;
}

void CameraControls::Update() {
    if (Ostra::Input::touchCount() > 0 && Ostra::Input::GetTouch(0).phase == Ostra::TouchPhase::Moved) {
        const Ostra::Vector2 moved = Ostra::Input::GetTouch(0).deltaPosition;
        touchPos = {moved.x, moved.y, 0.0f};
        moveDir = {dragAxes == DragAxes::Y ? 0.0f : touchPos.x, dragAxes == DragAxes::X ? 0.0f : touchPos.y,
                   0.0f};
        // The camera moves against the finger, so the scene seems to move with it.
        transform().Translate(-moveDir * dragSpeed * Ostra::Time::deltaTime());
    }
    // The limits apply on frames without a touch too, which also pulls in a start position outside
    // them.
    Ostra::Vector3 p = transform().position();
    p.x = Limit(p.x, minX, maxX);
    p.y = Limit(p.y, minY, maxY);
    transform().SetPosition(p);
}

} // namespace Zarnet_Varrows
