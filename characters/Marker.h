#pragma once

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector.h"

namespace Kel {

// A position and facing in a scene that characters walk to and appear at.
class Marker : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Marker"; }

    void Awake() override;

    Ostra::Vector3 Position() const;
    Ostra::Transform& Transform() const { return transform(); }
    // In a 2D scene the marker's turn about Z, as a facing about the vertical axis.
    float ForwardAngle() const;
    Ostra::Quaternion Rotation() const;
    Ostra::Vector3 ForwardDirection() const;
};

} // namespace Kel
