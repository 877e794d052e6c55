/*
 * Copies a camera's rotation, or only its yaw, to the object, then applies the locks on distance
 * and scale. With the distance locked, the object slides along its line from the camera, and a
 * scale lock resizes it in step. The scale follows the stored distance, not a measured one.
 */
#include "cameras/AlignToCamera.h"

#include "cameras/_Camera.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"

namespace Kel {

namespace {
bool Unmeasured(Ostra::Vector2 factor) {
    return factor.sqrMagnitude() < 1e-10f;
}
} // namespace

void AlignToCamera::Align() {
    _Camera* camera = cameraToAlignTo.Get();
    if (camera == nullptr) return;
    Ostra::Transform& own = transform();
    const Ostra::Transform& view = camera->transform();

    if (alignType == AlignType::CopyFullRotation) {
        own.SetRotation(view.rotation());
    } else {
        const Ostra::Vector3 euler = own.eulerAngles();
        own.SetRotation(Ostra::Quaternion::Euler(euler.x, view.eulerAngles().y, euler.z));
    }

    if (lockDistance) {
        if (distanceToCamera > 0.0f) {
            const Ostra::Vector3 v = own.position() - view.position();
            const float m = v.magnitude();
            if (!Ostra::Mathf::Approximately(m, distanceToCamera)) {
                // At 4 units with 10 wanted, v grows by 2.5. An object exactly on the camera has
                // no direction, so it goes out along the camera's forward axis.
                own.SetPosition(m > 0.0f ? view.position() + v * (distanceToCamera / m)
                                         : view.position() + view.forward() * distanceToCamera);
            }
            if (lockScale) {
                CalculateScale();
                if (!Unmeasured(scaleFactor))
                    own.SetLocalScale(Ostra::Vector3(distanceToCamera * scaleFactor.x,
                                                     distanceToCamera * scaleFactor.y, 0.0f));
            }
        } else if (distanceToCamera < 0.0f) {
            distanceToCamera = 0.0f;
        } else {
            // Moves nothing on this pass; the locks take hold from the next call.
            const float current = Ostra::Vector3::Distance(own.position(), view.position());
            if (current > 0.0f) distanceToCamera = current;
        }
    }

    // Unlocking forgets the factor, so the next lock measures the current scale afresh.
    if (!lockScale) scaleFactor = Ostra::Vector2::zero();
}

void AlignToCamera::CalculateScale() {
    if (!Unmeasured(scaleFactor) || distanceToCamera <= 0.0f) return;
    const Ostra::Vector3 scale = transform().localScale();
    // Scale 2 at distance 4 gives 0.5, hence scale 5 at distance 10.
    scaleFactor = {scale.x / distanceToCamera, scale.y / distanceToCamera};
}

} // namespace Kel
