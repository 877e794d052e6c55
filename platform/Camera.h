#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Geometry.h"
#include "platform/Matrix4x4.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ostra {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
// How transparent objects are ordered for drawing; Default follows the projection.
enum class TransparencySortMode { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };

// A view of the world. The camera looks down its transform's forward (+z); its view space is
// right-handed and looks down -z. Screen points are pixels from the bottom left, viewport
// points 0..1 over the camera's rectangle; the z of either is the distance along forward.
class Camera : public Behaviour {
public:
    Camera();

    std::string_view TypeName() const override { return "Ostra.Camera"; }

    // The first enabled camera on an active object tagged "MainCamera", in creation order.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    // True when some enabled camera's frustum holds part of the box.
    static bool AnySees(const Bounds& bounds);

    bool orthographic() const { return isOrthographic; }
    void SetOrthographic(bool value) { isOrthographic = value; }
    float orthographicSize() const { return orthoSize; }
    void SetOrthographicSize(float value) { orthoSize = value; }
    // Vertical, in degrees.
    float fieldOfView() const { return fov; }
    void SetFieldOfView(float value) { fov = value; }
    float nearClipPlane() const { return nearPlane; }
    void SetNearClipPlane(float value) { nearPlane = value; }
    float farClipPlane() const { return farPlane; }
    void SetFarClipPlane(float value) { farPlane = value; }
    // Width over height of the pixel rectangle unless set.
    float aspect() const;
    void SetAspect(float value) { fixedAspect = value; }
    void ResetAspect() { fixedAspect.reset(); }

    // The viewport in normalised screen coordinates, clamped to the screen when used.
    const Rect& rect() const { return viewport; }
    void SetRect(const Rect& value) { viewport = value; }
    Rect pixelRect() const;
    void SetPixelRect(const Rect& value);
    int pixelWidth() const;
    int pixelHeight() const;

    float depth() const { return drawDepth; }
    void SetDepth(float value) { drawDepth = value; }
    CameraClearFlags clearFlags() const { return clear; }
    void SetClearFlags(CameraClearFlags value) { clear = value; }
    Color backgroundColor() const { return background; }
    void SetBackgroundColor(Color value) { background = value; }
    int cullingMask() const { return mask; }
    void SetCullingMask(int value) { mask = value; }
    TransparencySortMode transparencySortMode() const { return sortMode; }
    void SetTransparencySortMode(TransparencySortMode value) { sortMode = value; }
    // The physical-camera mode: a sensor size (millimetres) and a lens shift (fractions of the sensor).
    bool usePhysicalProperties() const { return physical; }
    void SetUsePhysicalProperties(bool value) { physical = value; }
    Vector2 sensorSize() const { return sensor; }
    void SetSensorSize(Vector2 value) { sensor = value; }
    Vector2 lensShift() const { return shift; }
    void SetLensShift(Vector2 value) { shift = value; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> value) { target = std::move(value); }

    // From the lens settings unless a custom matrix is set (for lens shift or off-centre views).
    Matrix4x4 projectionMatrix() const;
    void SetProjectionMatrix(const Matrix4x4& value) { customProjection = value; }
    void ResetProjectionMatrix() { customProjection.reset(); }
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    // Frustum test; a disabled camera sees nothing.
    bool SeesBounds(const Bounds& bounds) const;

private:
    // The view-space point on the line through a viewport point at a view depth.
    Vector3 ViewportToViewSpace(Vector3 viewportPoint) const;

    bool isOrthographic = false;
    float orthoSize = 5.0f;
    float fov = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;
    std::optional<float> fixedAspect;
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float drawDepth = 0.0f;
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background{0.19f, 0.3f, 0.47f, 0.0f};
    int mask = -1;
    TransparencySortMode sortMode = TransparencySortMode::Default;
    bool physical = false;
    Vector2 sensor{36.0f, 24.0f};
    Vector2 shift;
    std::shared_ptr<RenderTexture> target;
    std::optional<Matrix4x4> customProjection;
};

// The cameras in creation order; a camera leaves it when it is destroyed.
class CameraModule : public EngineModule {
public:
    void ComponentDestroyed(Component& component) override;

private:
    friend class Camera;
    std::vector<Camera*> cameras;
};

} // namespace Ostra
