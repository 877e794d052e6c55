/*
 * Reads a scene object's transform as a position and a facing, and switches off its renderer on
 * waking. In a 2D scene the other facing queries are built on ForwardAngle.
 */
#include "characters/Marker.h"

#include "core/SceneSettings.h"
#include "platform/Renderer.h"
#include "platform/Transform.h"

namespace Kel {

void Marker::Awake() {
    if (Ostra::Renderer* renderer = GetComponent<Ostra::Renderer>()) renderer->SetEnabled(false);
}

Ostra::Vector3 Marker::Position() const {
    return transform().position();
}

float Marker::ForwardAngle() const {
    const Ostra::Vector3 euler = transform().eulerAngles();
    // In 2D a Z turn of 90 comes back as -90.
    return SceneSettings::IsOstra2D() ? -euler.z : euler.y;
}

Ostra::Quaternion Marker::Rotation() const {
    if (SceneSettings::IsOstra2D()) return Ostra::Quaternion::AngleAxis(ForwardAngle(), Ostra::Vector3::up());
    return transform().rotation();
}

Ostra::Vector3 Marker::ForwardDirection() const {
    if (SceneSettings::IsOstra2D()) return Rotation() * Ostra::Vector3::forward();
    return transform().forward();
}

} // namespace Kel
