/*
 * Captures a camera's placement and lens as plain values and blends two such captures. One
 * constructor reads the main camera; the other reads a game camera and adds its cursor offset in
 * the way that suits the camera's kind. CreateMix deals with the ends of a blend and with sharing,
 * and leaves the states in between to Mix.
 */
#include "cameras/GameCameraData.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/KelGame.h"
#include "platform/Camera.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"

namespace Kel {

namespace {

void TakeLens(GameCameraData& data, const Ostra::Camera& camera) {
    data.fieldOfView = camera.fieldOfView();
    data.isOrthographic = camera.orthographic();
    data.orthographicSize = camera.orthographicSize();
}

void TakePhysical(GameCameraData& data, const Ostra::Camera& camera) {
    data.usePhysicalProperties = camera.usePhysicalProperties();
    data.sensorSize = camera.sensorSize();
    data.lensShift = camera.lensShift();
}

} // namespace

// Without an engine camera the lens fields keep their defaults, while position, rotation and focal
// distance are still taken. is2D stays false for a main camera.
GameCameraData::GameCameraData(MainCamera& mainCamera) {
    position = mainCamera.transform().position();
    rotation = mainCamera.transform().rotation();
    Ostra::Camera* camera = mainCamera.Camera();
    if (camera != nullptr) TakeLens(*this, *camera);
    focalDistance = mainCamera.focalDistance;
    if (camera != nullptr) TakePhysical(*this, *camera);
}

GameCameraData::GameCameraData(_Camera& camera) {
    Ostra::Camera* engineCamera = camera.Camera();
    if (engineCamera != nullptr) {
        position = engineCamera->transform().position();
        rotation = engineCamera->transform().rotation();
    }
    is2D = camera.Is2D();
    // The cursor offset takes one of four forms: a turn for 3D perspective, a slide along the
    // camera's own axes for 3D orthographic, a slide along world x and y for 2D orthographic, and
    // a lens shift for 2D perspective.
    const Ostra::Vector2 offset = camera.CreateRotationOffset();
    const bool orthographic = engineCamera != nullptr && engineCamera->orthographic();
    if (!is2D) {
        if (engineCamera != nullptr && !orthographic) {
            // The cursor turns the view by up to 5 degrees per unit of offset.
            rotation = rotation * Ostra::Quaternion::Euler(-5.0f * offset.y, 5.0f * offset.x, 0.0f);
        } else if (orthographic) {
            position = position + camera.Transform().right() * offset.x + camera.Transform().up() * offset.y;
        }
    } else if (orthographic) {
        position = position + Ostra::Vector3(offset.x, offset.y, 0.0f);
    }
    if (engineCamera != nullptr) TakeLens(*this, *engineCamera);
    focalDistance = camera.focalDistance;
    if (is2D) {
        perspectiveOffset = camera.GetPerspectiveOffset();
        // A perspective 2D camera leans by shifting its lens.
        if (engineCamera != nullptr && !orthographic) perspectiveOffset = perspectiveOffset + offset;
    }
    if (engineCamera != nullptr) TakePhysical(*this, *engineCamera);
}

std::shared_ptr<GameCameraData> GameCameraData::CreateMix(const std::shared_ptr<GameCameraData>& otherData,
                                                          float otherDataWeight, bool slerpRotation) {
    if (otherDataWeight <= 0.0f || !otherData) {
        // The lock fails for an object no shared_ptr owns, such as one on the stack, so a copy is
        // returned instead. A null otherData is caught here before it could be returned below. At
        // either end the caller gets one of the two states itself, so changing the result changes
        // that state.
        if (auto self = weak_from_this().lock()) return self;
        return std::make_shared<GameCameraData>(*this);
    }
    if (otherDataWeight >= 1.0f) return otherData;

    return std::make_shared<GameCameraData>(Mix(*otherData, otherDataWeight, slerpRotation));
}

GameCameraData GameCameraData::Mix(const GameCameraData& otherData, float otherDataWeight,
                                   bool slerpRotation) const {
    if (otherDataWeight <= 0.0f) return *this;
    if (otherDataWeight >= 1.0f) return otherData;
    const float w = otherDataWeight;
    GameCameraData mix;
    // Flags cannot be blended, so is2D, isOrthographic and usePhysicalProperties switch to the
    // other state as soon as the weight is above 0. Numbers move gradually: a field of view going
    // from 60 to 40 is 55 at weight 0.25.
    mix.is2D = otherData.is2D;
    // When the other state is not 2D, the offset is left at its default instead of being blended.
    if (mix.is2D) mix.perspectiveOffset = KelGame::Lerp(perspectiveOffset, otherData.perspectiveOffset, w);
    mix.position = Ostra::Vector3::Lerp(position, otherData.position, w);
    mix.rotation = slerpRotation ? Ostra::Quaternion::Slerp(rotation, otherData.rotation, w)
                                 : Ostra::Quaternion::Lerp(rotation, otherData.rotation, w);
    mix.isOrthographic = otherData.isOrthographic;
    mix.fieldOfView = Ostra::Mathf::Lerp(fieldOfView, otherData.fieldOfView, w);
    mix.orthographicSize = Ostra::Mathf::Lerp(orthographicSize, otherData.orthographicSize, w);
    mix.focalDistance = Ostra::Mathf::Lerp(focalDistance, otherData.focalDistance, w);
    mix.usePhysicalProperties = otherData.usePhysicalProperties;
    mix.sensorSize = Ostra::Vector2::Lerp(sensorSize, otherData.sensorSize, w);
    mix.lensShift = Ostra::Vector2::Lerp(lensShift, otherData.lensShift, w);
    return mix;
}

} // namespace Kel
